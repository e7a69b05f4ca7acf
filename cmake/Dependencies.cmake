# libmpg123 and GoogleTest for both builds.
if(WIN32)
  set(_mpg "${QUAVEL_DEPS}/mingw")
  if(NOT EXISTS "${_mpg}/lib/libmpg123.dll.a")
    message(FATAL_ERROR "libmpg123 for mingw is missing; run scripts/setup.sh")
  endif()
  add_library(mpg123 SHARED IMPORTED GLOBAL)
  set_target_properties(mpg123 PROPERTIES
    IMPORTED_IMPLIB "${_mpg}/lib/libmpg123.dll.a"
    IMPORTED_LOCATION "${_mpg}/bin/libmpg123-0.dll"
    INTERFACE_INCLUDE_DIRECTORIES "${_mpg}/include")
  # The decoder DLL is loaded from beside the programs, so its dependency goes there too.
  file(MAKE_DIRECTORY "${QUAVEL_BIN}")
  # Without its debug sections, which Wine would copy into private memory.
  file(COPY "${_mpg}/bin/libmpg123-0.dll" DESTINATION "${QUAVEL_BIN}")
  if(CMAKE_OBJCOPY)
    execute_process(COMMAND "${CMAKE_OBJCOPY}" --strip-debug "${QUAVEL_BIN}/libmpg123-0.dll")
  endif()
  set(QUAVEL_MPG123_EXE "${_mpg}/bin/mpg123.exe")

  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  add_library(mpg123 ALIAS PkgConfig::MPG123)
  find_package(GTest REQUIRED)
  find_package(Threads REQUIRED)
endif()
