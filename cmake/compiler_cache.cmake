# ccache, when the machine has it, makes a second build of the same sources nearly free (another
# build folder, a clean clone). A launcher given on the command line is kept. Precompiled headers
# are cached too once ccache may ignore their time stamps and defines.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KRV_CCACHE ccache)
  if(KRV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${KRV_CCACHE})
  endif()
endif()
