# Precompiled headers: the standard library's headers, GoogleTest's for the tests and Qt's for
# the Qt backends are parsed once per family of targets instead of once per source file (a fifth
# of an optimised compile). The project's own headers stay out: they change often, and a header
# that defines records' keys would bring their start-up code into every file.
#
# A precompiled header serves only compiles with the same position-independence and debug
# settings, so the targets fall into families (with or without GoogleTest, with or without Qt,
# whose usage requirements add -fPIC); each family's header is built once, in a small anchor
# library of its own, and reused by its members. A member that cannot use its family's header
# is reported by -Winvalid-pch (which CMake adds) and parses the headers as usual: slower, never wrong.
option(KRV_PRECOMPILED_HEADERS "Precompile the standard library's, GoogleTest's and Qt's headers" ON)

set(KRV_PCH_STANDARD
  <algorithm> <array> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <unordered_map> <utility> <variant> <vector>)
set(KRV_PCH_GTEST <gtest/gtest.h>)
# The Qt backends each precompile the Qt headers most of their files include.
set(KRV_PCH_QT_WIDGETS <QApplication> <QWidget> <QPainter> <QHBoxLayout> <QVBoxLayout> <QLineEdit>
  <QComboBox> <QPushButton> <QScrollArea>)
set(KRV_PCH_QT_PRINT <QGuiApplication> <QPainter> <QPrinter> <QImage> <QPdfWriter>)
set(KRV_PCH_OWN krv_ui_qt KRV_PCH_QT_WIDGETS krv_print_qt KRV_PCH_QT_PRINT)

# Every target defined in DIR and below.
function(krv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    krv_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The names of the targets whose usage requirements TARGET receives: its own links, then what each
# of those passes on (not what it only links). Imported targets (Qt, GoogleTest) are seen only in
# the folder that found them, so they are named here without being followed.
function(krv_usage_closure target out)
  set(seen "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  while(queue)
    list(POP_FRONT queue dep)
    if(dep MATCHES "^\\$<LINK_ONLY:" OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(NOT TARGET ${dep})
      continue()
    endif()
    get_target_property(aliased ${dep} ALIASED_TARGET)
    if(aliased)
      list(APPEND seen ${aliased})
    endif()
    get_target_property(passed ${dep} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND queue ${passed})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(krv_pch_anchor name headers usage)
  # The packages' imported targets are seen only in the folder that found them.
  find_package(GTest REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  file(WRITE ${source} "// The anchor of a family's precompiled headers: compiled only to build them.\n")
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${usage})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

function(krv_precompile_headers)
  if(NOT KRV_PRECOMPILED_HEADERS)
    return()
  endif()
  krv_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(own_targets ${KRV_PCH_OWN})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # A batched target parses its headers once per batch already: loading a precompiled header
    # would cost it more than it saves (cmake/unity_builds.cmake).
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
      continue()
    endif()
    list(FIND own_targets ${target} own)
    if(own GREATER_EQUAL 0)
      math(EXPR list_index "${own} + 1")
      list(GET own_targets ${list_index} qt_list)
      target_precompile_headers(${target} PRIVATE ${KRV_PCH_STANDARD} ${${qt_list}})
      continue()
    endif()
    krv_usage_closure(${target} closure)
    set(family krv_pch)
    set(headers ${KRV_PCH_STANDARD})
    set(usage "")
    set(gtest_links ${closure})
    list(FILTER gtest_links INCLUDE REGEX "^GTest::")
    set(qt_links ${closure})
    list(FILTER qt_links INCLUDE REGEX "^Qt6?::")
    if(gtest_links)
      string(APPEND family _tests)
      list(APPEND headers ${KRV_PCH_GTEST})
      list(APPEND usage GTest::gtest)
    endif()
    if(qt_links)
      string(APPEND family _qt)
      list(APPEND usage Qt6::Core)
    endif()
    if(NOT TARGET ${family})
      krv_pch_anchor(${family} "${headers}" "${usage}")
      if(gtest_links)
        target_compile_options(${family} PRIVATE ${KRV_TEST_COMPILE_OPTIONS})
      endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${family})
  endforeach()
endfunction()
