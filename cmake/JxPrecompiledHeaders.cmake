# Precompiled headers: the standard library, Qt and GoogleTest are parsed once per kind of target
# instead of once per source file. Four header sets, each compiled once in a small host target
# and reused by every target of its kind (REUSE_FROM): the set a target gets is the richest one
# whose libraries it links, so a target never sees headers it could not include itself.
#
# Reuse needs the same compile flags everywhere: programs are compiled position-independent with
# -fPIC like the libraries (instead of -fPIE), so one host serves both.

set(CMAKE_CXX_COMPILE_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})

# What test programs are compiled with in place of full debug information: line tables are
# enough for a failing test's backtrace, and full information is a third of their compile time.
set(JX_TEST_DEBUG_INFO $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)

set(JX_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <map> <memory> <mutex> <string> <thread> <utility> <vector>)
set(JX_PCH_QTCORE ${JX_PCH_STD}
  <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
  <QtCore/QObject> <QtCore/QProcess> <QtCore/QString> <QtCore/QStringList> <QtCore/QTemporaryDir>
  <QtCore/QVariant> <QtCore/QVector>)
set(JX_PCH_WIDGETS ${JX_PCH_QTCORE}
  <QtGui/QPainter> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
  <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtWidgets/QSpinBox> <QtWidgets/QWidget>)
set(JX_PCH_TEST ${JX_PCH_WIDGETS} <QtTest/QTest> <gtest/gtest.h> <gmock/gmock.h>)

# Every target of ours, in declaration order (jx_apply_common_options adds it).
set_property(GLOBAL PROPERTY JX_OWN_TARGETS "")

function(jx_add_pch_host kind)
  set(source ${CMAKE_BINARY_DIR}/pch/jx_pch_${kind}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the precompiled headers of kind ${kind}.\n")
  endif()
  add_library(jx_pch_${kind} OBJECT ${source})
  set_target_properties(jx_pch_${kind} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(jx_pch_${kind} PRIVATE ${JX_WARNINGS} -ffp-contract=off)
  target_link_libraries(jx_pch_${kind} PRIVATE ${ARGN})
  string(TOUPPER ${kind} upper)
  target_precompile_headers(jx_pch_${kind} PRIVATE ${JX_PCH_${upper}})
endfunction()

# Called once the whole tree is declared.
function(jx_assign_precompiled_headers)
  if(JX_NO_PCH)
    return()
  endif()
  jx_add_pch_host(std)
  jx_add_pch_host(qtcore Qt5::Core)
  jx_add_pch_host(widgets Qt5::Widgets)
  jx_add_pch_host(test Qt5::Widgets Qt5::Test GTest::gtest GTest::gmock)
  # Test programs carry line tables only and their own sanitizer options (see jx_add_test);
  # their header set must match.
  target_compile_options(jx_pch_test PRIVATE ${JX_TEST_DEBUG_INFO} ${JX_TEST_SANITIZE_OPTIONS})
  get_property(targets GLOBAL PROPERTY JX_OWN_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    set(has_cxx FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.cpp$")
        set(has_cxx TRUE)
        break()
      endif()
    endforeach()
    if(NOT has_cxx)
      continue()
    endif()
    # A Qt module outside the sets defines its QT_<MODULE>_LIB, which the shared headers were
    # not compiled with: such a target compiles without them.
    set(other_qt FALSE)
    foreach(module IN ITEMS Network DBus PrintSupport Concurrent)
      jx_links_library(${target} Qt5::${module} links_module)
      if(links_module)
        set(other_qt TRUE)
      endif()
    endforeach()
    if(other_qt)
      continue()
    endif()
    # The helpers' and simulators' folders are compiled without the fuzzer's hooks: they cannot
    # take the shared sets, which have them (the test set has the test programs' options).
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(test_program ${target} JX_TEST_PROGRAM)
    if(JX_NO_FUZZ_COVERAGE AND NOT test_program AND folder MATCHES "^${CMAKE_SOURCE_DIR}/(sim|testing)(/|$)")
      continue()
    endif()
    jx_links_library(${target} Qt5::Widgets widgets)
    jx_links_library(${target} Qt5::Core qtcore)
    jx_links_library(${target} Qt5::Test qttest)
    jx_links_library(${target} GTest::gmock gmock)
    if(test_program AND widgets AND qttest AND gmock)
      set(kind test)
    elseif(widgets)
      set(kind widgets)
    elseif(qtcore)
      set(kind qtcore)
    else()
      set(kind std)
    endif()
    # Clang refuses a header set compiled at another optimisation level, and in an instrumented
    # tree only the test set has the test programs' options: a test program that cannot take it
    # compiles without one there.
    if(test_program AND NOT kind STREQUAL "test" AND JX_TEST_SANITIZE_OPTIONS
       AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM jx_pch_${kind})
  endforeach()
endfunction()

# ccache caches compilations that use a precompiled header only when told that the header's
# macros and times may be trusted (it checks the header's contents instead).
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()
