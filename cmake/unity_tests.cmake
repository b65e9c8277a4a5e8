# The test programs compile their files together, a batch of them per unit: most of a test
# file's compile is the headers and templates it shares with its neighbours (GoogleTest, the
# records, the fixtures), paid once per batch instead of once per file. Helpers in the files'
# anonymous namespaces are named apart so that any batch compiles, and Qt's lower-case keywords
# (a macro named `slots`) stay out of the files compiled after a Qt test.
option(KRV_UNITY_TESTS "Compile each test program's files together in batches" ON)
set(KRV_UNITY_TEST_BATCH 8 CACHE STRING "Test files per compiled unit (0: a whole test program in one)")

function(krv_unity_tests dir)
  if(NOT KRV_UNITY_TESTS)
    return()
  endif()
  krv_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KRV_UNITY_TEST_BATCH})
      target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    endif()
  endforeach()
endfunction()
