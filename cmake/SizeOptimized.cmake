# quavel_optimize_for_size(<target>...): the win32 build compiles the
# targets for size (-Os). For code that runs at a person's pace (forms,
# controls, dialogs) speed is the system's; its size is memory in every
# host, since a page of code a process touches costs it a private page.
function(quavel_optimize_for_size)
  if(NOT WIN32)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -Os)
  endforeach()
endfunction()
