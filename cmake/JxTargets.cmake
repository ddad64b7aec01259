# Target helpers: every library, plug-in, program, test and benchmark of the tree is declared
# through one of these, so that a change of flags or layout is made once.

set(JX_WARNINGS -Wall -Wextra -Winvalid-pch)

# Dependency rules between the layers (and the link walk the precompiled headers use).
include(JxLayers)
include(JxPrecompiledHeaders)
include(JxUnity)

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt, in name order.
# Used where folders of one kind accumulate (plug-ins, libraries, program families, benchmarks).
# Shared libraries and plug-ins must resolve every symbol they use at link time; the fuzzing tree
# lifts this (JxFuzz.cmake).
set(JX_SHARED_NO_UNDEFINED -Wl,--no-undefined)

function(jx_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Flags every target of ours gets. Exact arithmetic: no fused multiply-add contraction, so that
# truncated and compared values come out the same on every build.
function(jx_apply_common_options target)
  set_property(GLOBAL APPEND PROPERTY JX_OWN_TARGETS ${target})
  target_compile_options(${target} PRIVATE ${JX_WARNINGS} -ffp-contract=off)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC ON
    AUTORCC ON
    AUTOUIC ON)
  jx_apply_unity_build(${target})
endfunction()

# Internal code compiled once and linked into programs, libraries and tests.
#   jx_add_module(name SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [INCLUDE_DIRS ...])
function(jx_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS;INCLUDE_DIRS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  jx_apply_common_options(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${ARG_INCLUDE_DIRS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# A shared library of the suite (acqlink, fwstore, jxusb, ...). Its chief header is its whole
# public face: what the header marks with the library's export macro <NAME>_API is exactly what
# the library exports, through a version script made from the header (JxExports.cmake).
#   jx_add_library(name CHIEF_HEADER x.h SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(jx_add_library name)
  cmake_parse_arguments(ARG "" "CHIEF_HEADER" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_CHIEF_HEADER)
    message(FATAL_ERROR "jx_add_library(${name}): CHIEF_HEADER names the header that is its public face")
  endif()
  add_library(${name} SHARED ${ARG_CHIEF_HEADER} ${ARG_SOURCES})
  jx_apply_common_options(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_link_options(${name} PRIVATE ${JX_SHARED_NO_UNDEFINED})
  jx_draw_library_boundary(${name} ${ARG_CHIEF_HEADER} ${ARG_SOURCES})
endfunction()

# A part of a program, declared in the part's own folder: the program links its target, and when
# the part registers itself (a window kind, a protocol module, a dialog runner) the program calls
# its registration functions at start-up, from a list made at configure time. Adding a part to a
# program is then done in the part's folder alone.
#   jx_program_part(<program> <target> [REGISTERS <header>:<function> ...])
# The header is a path from the current folder.
function(jx_program_part program target)
  cmake_parse_arguments(ARG "" "" "REGISTERS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY JX_PROGRAM_PART_TARGETS_${program} ${target})
  foreach(entry IN LISTS ARG_REGISTERS)
    if(NOT entry MATCHES "^([^:]+):([A-Za-z_][A-Za-z0-9_]*)$")
      message(FATAL_ERROR "jx_program_part(${program} ${target}): ${entry} is not <header>:<function>")
    endif()
    set(header ${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_1})
    if(NOT EXISTS ${header})
      message(FATAL_ERROR "jx_program_part(${program} ${target}): no header ${header}")
    endif()
    file(RELATIVE_PATH header ${CMAKE_SOURCE_DIR} ${header})
    set_property(GLOBAL APPEND PROPERTY JX_PROGRAM_PART_CALLS_${program} "${header}|${CMAKE_MATCH_2}")
  endforeach()
endfunction()

# The parts declared for a program: `targets` receives their targets, and `source` a generated
# source that defines `void <function>()`, which calls every part's registration functions in the
# order the tree declares them. Call it after the parts' folders have been added.
#   jx_program_parts(<program> FUNCTION <function> SOURCE <var> TARGETS <var>)
function(jx_program_parts program)
  cmake_parse_arguments(ARG "" "FUNCTION;SOURCE;TARGETS" "" ${ARGN})
  get_property(targets GLOBAL PROPERTY JX_PROGRAM_PART_TARGETS_${program})
  get_property(calls GLOBAL PROPERTY JX_PROGRAM_PART_CALLS_${program})
  list(REMOVE_DUPLICATES targets)
  set(includes "")
  set(body "")
  set(seen_headers "")
  foreach(call IN LISTS calls)
    string(REPLACE "|" ";" parts "${call}")
    list(GET parts 0 header)
    list(GET parts 1 function)
    if(NOT header IN_LIST seen_headers)
      list(APPEND seen_headers ${header})
      string(APPEND includes "#include \"${header}\"\n")
    endif()
    string(APPEND body "    ${function}();\n")
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${program}_parts.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT
"// Made at configure time from the jx_program_part declarations of ${program}'s parts.
${includes}
void ${ARG_FUNCTION}()
{
${body}}
" @ONLY)
  set(${ARG_SOURCE} ${out} PARENT_SCOPE)
  set(${ARG_TARGETS} ${targets} PARENT_SCOPE)
endfunction()

# A program in bin/.
#   jx_add_program(name SOURCES ... [DEPS ...])
function(jx_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  jx_apply_common_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN/../lib")
endfunction()

# ON: each test program is one CTest test (./test.sh's AddressSanitizer pass under CI), rather
# than one test per case found by discovery.
option(JX_TEST_PER_PROGRAM "One CTest test per test program instead of one per case" OFF)

# Tests that are scripts driving programs (not GoogleTest programs): the tree's time factor in
# their environment, as the scripts scale their waits by it, and their time-out (a quiet plain
# build's, 600 s unless given) scaled by it too.
#   jx_script_tests(name... [TIMEOUT seconds])
function(jx_script_tests)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  math(EXPR timeout "${ARG_TIMEOUT} * ${JX_TEST_TIME_FACTOR}")
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY ENVIRONMENT JX_TEST_TIME_FACTOR=${JX_TEST_TIME_FACTOR})
  set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES TIMEOUT ${timeout})
endfunction()

# A GoogleTest program registered with CTest. Tests run under the offscreen Qt platform, with a
# QApplication made by the shared test main (testing/), unless NO_MAIN is given. NAMED_PARAMS:
# the parameterised tests name their cases, and CTest takes those names without the values.
# PER_CASE: each case runs in a process of its own even under JX_TEST_PER_PROGRAM (cases that
# load the acquisition run time, whose process-wide state a second load in one process keeps).
# SHARDS n: under JX_TEST_PER_PROGRAM the program runs as n tests, each a share of its cases
# (GoogleTest's sharding), for a program whose cases together run long under a sanitizer.
#   jx_add_test(name SOURCES ... [DEPS ...] [NO_MAIN] [NAMED_PARAMS] [PER_CASE] [SHARDS n])
function(jx_add_test name)
  cmake_parse_arguments(ARG "NO_MAIN;NAMED_PARAMS;PER_CASE" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  jx_apply_common_options(${name})
  set_target_properties(${name} PROPERTIES JX_TEST_PROGRAM TRUE)
  target_compile_options(${name} PRIVATE ${JX_TEST_DEBUG_INFO} ${JX_TEST_SANITIZE_OPTIONS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${name} PRIVATE jx_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${JX_TEST_OUTPUT_DIRECTORY})
  target_compile_definitions(${name} PRIVATE
    JX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    JX_BUILD_DIR="${CMAKE_BINARY_DIR}"
    JX_PYTHON3="${JX_PYTHON3}"
    JX_TEST_TIME_FACTOR=${JX_TEST_TIME_FACTOR})
  set(pretty)
  if(ARG_NAMED_PARAMS)
    set(pretty NO_PRETTY_VALUES)
  endif()
  if(JX_TEST_PER_PROGRAM AND NOT ARG_PER_CASE)
    # The whole program as one CTest test: one process start, sanitizer set-up and exit instead
    # of one per case. The label and environment scripts (jx_thread_tests, jx_opencl_tests,
    # jx_plain_tests) find the program's one test under the name discovery would give its cases.
    # CTest reads a folder's include files before its own tests, so the test is declared in one,
    # as discovery declares its cases.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_program_test.cmake)
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
      set(content "add_test([=[${name}]=] [=[$<TARGET_FILE:${name}>]=])
set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;JX_TEST_TIME_FACTOR=${JX_TEST_TIME_FACTOR}\" TIMEOUT 3000
  WORKING_DIRECTORY [=[${JX_TEST_OUTPUT_DIRECTORY}]=])
set(${name}_TESTS ${name})
")
    else()
      set(content "")
      set(shard_names)
      math(EXPR last "${ARG_SHARDS} - 1")
      foreach(index RANGE ${last})
        set(shard "${name}.shard${index}")
        list(APPEND shard_names ${shard})
        string(APPEND content "add_test([=[${shard}]=] [=[$<TARGET_FILE:${name}>]=])
set_tests_properties([=[${shard}]=] PROPERTIES
  ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;JX_TEST_TIME_FACTOR=${JX_TEST_TIME_FACTOR};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}\"
  TIMEOUT 3000 WORKING_DIRECTORY [=[${JX_TEST_OUTPUT_DIRECTORY}]=])
")
      endforeach()
      string(APPEND content "set(${name}_TESTS ${shard_names})\n")
    endif()
    file(GENERATE OUTPUT ${script} CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  else()
    gtest_discover_tests(${name} ${pretty}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${JX_TEST_OUTPUT_DIRECTORY}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;JX_TEST_TIME_FACTOR=${JX_TEST_TIME_FACTOR}")
  endif()
endfunction()

# A Google Benchmark program in bench/, built with the tests but not run by CTest.
#   jx_add_benchmark(name SOURCES ... [DEPS ...])
function(jx_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  jx_apply_common_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Library boundaries drawn from chief headers.
include(JxExports)

# Decoder plug-ins and their tests.
include(JxPlugins)
