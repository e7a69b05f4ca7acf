# quavel_split_debug(<target>): after linking, the target's debug
# information moves into <file>.debug beside it, linked by name, so that a
# shipped DLL stays small. Wine reads an image whose sections are not at page
# steps in the file whole into private memory, debug sections and all.
function(quavel_split_debug target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>" "$<TARGET_FILE:${target}>.debug"
    COMMAND "${CMAKE_OBJCOPY}" --strip-debug "--add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug" "$<TARGET_FILE:${target}>"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:${target}>"
    COMMENT "${target}: debug information apart")
endfunction()
