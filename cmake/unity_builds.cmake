# The build compiles a target's files together, a batch of them per unit (CMake's unity builds):
# most of a file's compile is the headers it includes and the inline code and templates it
# instantiates from them (the records, the standard library, GoogleTest), paid once per batch
# instead of once per file. What this asks of the sources:
# - names in a file's anonymous namespace (a window's control ids, a helper, a type) are
#   distinct within its library or test program: a file's own are named after its subject
#   where another file of the target has the same name, so that any batch compiles;
# - Qt's lower-case keywords are off (a macro named `slots` would reach every file batched
#   after a Qt one): Q_SLOTS and Q_EMIT.
# -DKRV_UNITY_BUILDS=OFF compiles every file on its own.
option(KRV_UNITY_BUILDS "Compile each target's files together in batches" ON)
set(KRV_UNITY_BATCH 8 CACHE STRING "Library and program files per compiled unit (0: a whole target in one)")
set(KRV_UNITY_TEST_BATCH 8 CACHE STRING "Test files per compiled unit (0: a whole test program in one)")
# The test programs compile without optimisation: a test's own code only drives the libraries,
# which keep theirs, and optimising GoogleTest's expansions is half of a test file's compile.
set(KRV_TEST_COMPILE_OPTIONS -O0 CACHE STRING "Compile options the test programs add to the build type's")

function(krv_unity_build target batch)
  if(NOT KRV_UNITY_BUILDS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  # gcc takes a batched file for a header and warns of every type in its anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

function(krv_test_programs dir)
  krv_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    target_compile_options(${target} PRIVATE ${KRV_TEST_COMPILE_OPTIONS})
    krv_unity_build(${target} ${KRV_UNITY_TEST_BATCH})
  endforeach()
endfunction()

# Every library and program below DIR that the test programs have not batched already.
function(krv_unity_libraries dir)
  krv_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND NOT unity)
      krv_unity_build(${target} ${KRV_UNITY_BATCH})
    endif()
  endforeach()
endfunction()
