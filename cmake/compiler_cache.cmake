# ccache, when the machine has it, makes a second build of the same sources nearly free (another
# build folder, a clean clone). A launcher given on the command line is kept. Precompiled headers
# are cached too once ccache may ignore their defines and time macros (a header that changes
# while it is compiled still keeps its object out of the cache).
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KRV_CCACHE ccache)
  if(KRV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
        ${KRV_CCACHE})
  endif()
endif()
