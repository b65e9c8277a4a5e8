# How the test programs compile, which is most of the build's cost:
# - their files together, a batch of them per unit: most of a test file's compile is the headers
#   and templates it shares with its neighbours (GoogleTest, the records, the fixtures), paid once
#   per batch instead of once per file. Helpers in the files' anonymous namespaces are named
#   apart so that any batch compiles, and Qt's lower-case keywords (a macro named `slots`) stay
#   out of the files compiled after a Qt test.
# - without optimisation: a test's own code only drives the libraries, which keep theirs, and
#   optimising GoogleTest's expansions is half of a test file's compile. The test families'
#   precompiled headers are built the same way (cmake/precompiled_headers.cmake), since a
#   precompiled header serves only compiles with its optimisation.
option(KRV_UNITY_TESTS "Compile each test program's files together in batches" ON)
set(KRV_UNITY_TEST_BATCH 8 CACHE STRING "Test files per compiled unit (0: a whole test program in one)")
set(KRV_TEST_COMPILE_OPTIONS -O0 CACHE STRING "Compile options the test programs add to the build type's")

function(krv_test_programs dir)
  krv_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    target_compile_options(${target} PRIVATE ${KRV_TEST_COMPILE_OPTIONS})
    if(KRV_UNITY_TESTS)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KRV_UNITY_TEST_BATCH})
      target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
      # gcc takes a batched file for a header and warns of every fixture in its anonymous namespace.
      target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
  endforeach()
endfunction()
