# Sanitizer builds: -DJX_SANITIZE=address,undefined or -DJX_SANITIZE=thread instruments every
# target of the tree (libraries, plug-ins, programs, tests), compile and link. A sanitizer tree
# is a build folder of its own (build-asan/, build-tsan/); ./test.sh makes them under CI=true.
#
# The options every run of such a tree needs (stop at the first report, the suppressions of
# tool limits) are set by CTest itself before it lists or runs a test, so `ctest` in the tree
# behaves as ./test.sh does, discovery included. Options already in the environment are kept
# and win over ours.

set(JX_SANITIZE "" CACHE STRING "Sanitizers for every target: empty, address,undefined or thread")
set_property(CACHE JX_SANITIZE PROPERTY STRINGS "" "address,undefined" "thread")

# The CTest label of the tests that exercise threads; the ThreadSanitizer pass runs these.
set(JX_THREAD_TEST_LABEL thread)

# What test programs' own sources leave out of UndefinedBehaviorSanitizer: the dynamic-type
# check (vptr), which instruments every member call and cast of the test framework's templates
# and costs a test file a quarter of its compile time under address,undefined. The code under
# test, in the libraries, plug-ins and programs, keeps every check.
#
# They are also compiled unoptimised in a sanitizer tree: the assertion macros' expansions are
# most of a test file, optimising them is half its compile time, and the instrumentation (which
# -O0 keeps whole) finds the same faults either way. The code under test keeps -O1.
set(JX_TEST_SANITIZE_OPTIONS "")
if(JX_SANITIZE STREQUAL "address,undefined")
  set(JX_TEST_SANITIZE_OPTIONS -fno-sanitize=vptr -O0)
elseif(JX_SANITIZE STREQUAL "thread")
  set(JX_TEST_SANITIZE_OPTIONS -O0)
endif()

# How much longer than a quiet plain build a test of this tree may take: every bound a test waits
# with (testing/EventLoopWait.h, the journey driver, CTest's own time-outs) is multiplied by it.
# Bounds only guard against a hang, so a generous factor costs nothing while the tests pass.
if(JX_SANITIZE STREQUAL "address,undefined")
  set(JX_TEST_TIME_FACTOR 4)
elseif(JX_SANITIZE STREQUAL "thread")
  set(JX_TEST_TIME_FACTOR 6)
else()
  set(JX_TEST_TIME_FACTOR 1)
endif()

# The optimisation and debug information of an instrumented tree (sanitizers, fuzzing), in place
# of RelWithDebInfo's -O2 -g. Benchmarks are built in the plain tree only.
macro(jx_sanitizer_tree_optimisation)
  foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  endforeach()
endmacro()

# The debug information of a plain tree: full for a developer's build; CI's plain pass, which
# builds the tree but runs only a handful of cases in it, compiles without (a third less compile
# time). Instrumented trees always have line tables.
set(JX_DEBUG_INFO full CACHE STRING "Debug information of a plain tree: full, lines or none")
set_property(CACHE JX_DEBUG_INFO PROPERTY STRINGS full lines none)

if(JX_SANITIZE STREQUAL "")
  if(JX_DEBUG_INFO STREQUAL "lines")
    set(_jx_plain_debug "-g1")
  elseif(JX_DEBUG_INFO STREQUAL "none")
    set(_jx_plain_debug "")
  elseif(NOT JX_DEBUG_INFO STREQUAL "full")
    message(FATAL_ERROR "JX_DEBUG_INFO must be full, lines or none (got '${JX_DEBUG_INFO}')")
  endif()
  if(NOT JX_DEBUG_INFO STREQUAL "full")
    foreach(lang C CXX)
      string(STRIP "-O2 ${_jx_plain_debug} -DNDEBUG" CMAKE_${lang}_FLAGS_RELWITHDEBINFO)
    endforeach()
  endif()
elseif(JX_SANITIZE STREQUAL "address,undefined" OR JX_SANITIZE STREQUAL "thread")
  # Frame pointers keep the reports' stacks whole at -O2; no recovery: the first fault ends
  # the program, so that a test cannot pass over a report.
  add_compile_options(-fsanitize=${JX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${JX_SANITIZE})
  # A report's stack needs line tables only, and the sanitizers find the same faults at -O1:
  # full debug information and -O2 would cost half again the tree's compile time.
  jx_sanitizer_tree_optimisation()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis at -O1 under instrumentation takes std::function's and std::regex's
    # internals for uninitialised reads; the plain tree at -O2 keeps the warning for our code.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND JX_SANITIZE STREQUAL "thread")
    # Clang's shared ThreadSanitizer run time starts after the system libraries' constructors
    # have allocated (and crashes), and its static one leaves every library undefined symbols.
    message(FATAL_ERROR "JX_SANITIZE=thread needs GCC (Clang: use address,undefined)")
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Checks left out in code that is not ours (the file gives each with its reason).
    add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitize/ignorelist.txt)
    # GCC links the sanitizer run time into shared objects; Clang only does with the shared
    # run time, without which -Wl,--no-undefined refuses every library and plug-in. One shared
    # run time also keeps the host and the plug-ins it loads on the same allocator.
    add_link_options(-shared-libsan)
    # That run time is not on the loader's path: every program and library finds it by rpath.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
      OUTPUT_VARIABLE _jx_sanitize_runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-Wl,-rpath,${_jx_sanitize_runtime_dir})
  endif()
else()
  message(FATAL_ERROR "JX_SANITIZE must be empty, address,undefined or thread (got '${JX_SANITIZE}')")
endif()

# The run-time options, for CTest to set before discovery and runs. A suppressions file in
# cmake/sanitize/ is named only when it exists (the run times refuse a missing one).
set(_jx_sanitize_dir ${CMAKE_CURRENT_LIST_DIR}/sanitize)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_jx_sanitize_dir})
function(_jx_suppressions out tool)
  if(EXISTS ${_jx_sanitize_dir}/${tool}.supp)
    set(${out} ":suppressions=${_jx_sanitize_dir}/${tool}.supp" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
set(_jx_sanitize_env "")
if(JX_SANITIZE STREQUAL "address,undefined")
  _jx_suppressions(asan_supp asan)
  _jx_suppressions(lsan_supp lsan)
  _jx_suppressions(ubsan_supp ubsan)
  # Clang's shared run time wants to come first among a program's libraries; the journeys preload
  # their hook library in front of it, which works, so the order is not checked.
  set(_jx_asan_link_order "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(_jx_asan_link_order ":verify_asan_link_order=0")
  endif()
  list(APPEND _jx_sanitize_env
    "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${_jx_asan_link_order}${asan_supp}"
    "LSAN_OPTIONS=print_suppressions=0${lsan_supp}"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:report_error_type=1${ubsan_supp}")
elseif(JX_SANITIZE STREQUAL "thread")
  _jx_suppressions(tsan_supp tsan)
  list(APPEND _jx_sanitize_env
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:history_size=4${tsan_supp}")
endif()
set(_jx_sanitize_ctest ${CMAKE_BINARY_DIR}/JxSanitizeEnv.cmake)
set(_jx_sanitize_text "# Written by cmake/JxSanitize.cmake: sanitizer options for discovery and runs.\n")
foreach(entry IN LISTS _jx_sanitize_env)
  string(REGEX MATCH "^[A-Z]+_OPTIONS" var "${entry}")
  string(LENGTH "${var}=" skip)
  string(SUBSTRING "${entry}" ${skip} -1 value)
  string(APPEND _jx_sanitize_text
    "if(DEFINED ENV{${var}})\n  set(ENV{${var}} \"${value}:\$ENV{${var}}\")\nelse()\n  set(ENV{${var}} \"${value}\")\nendif()\n")
endforeach()
if(JX_SANITIZE STREQUAL "address,undefined" OR JX_SANITIZE STREQUAL "thread")
  # No OpenCL platform for the sanitizer suites. Under AddressSanitizer the OpenCL run time loads
  # a compiler whose thread-local blocks the leak checker of this toolchain can misread at exit
  # (its guess of the C library's block header depends on where the heap put the block, so any
  # change can make a program crash in the checker). Under ThreadSanitizer, with the whole
  # thread suite starting at once on a loaded machine, the run time's kernel compiler aborted
  # inside itself in two programs ("Assertion `program->data[device_i]' failed"); the thread
  # tests are about the program's own threads, not the platform's. Programs see an empty vendor
  # folder and take the processor transform; the FFT tests, declared with jx_opencl_tests, keep
  # the real platform.
  set(_jx_no_opencl ${CMAKE_BINARY_DIR}/opencl-vendors-none)
  file(MAKE_DIRECTORY ${_jx_no_opencl})
  string(APPEND _jx_sanitize_text "set(ENV{OCL_ICD_VENDORS} \"${_jx_no_opencl}\")\n")
endif()
file(CONFIGURE OUTPUT ${_jx_sanitize_ctest} CONTENT "${_jx_sanitize_text}" @ONLY)
# The top folder's include runs before any sub-folder's tests are listed.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${_jx_sanitize_ctest})

# Labels the cases of a test program (declared with jx_add_test in the same folder) as thread
# tests, and makes the jx_thread_tests target build it, so that a thread-sanitizer tree builds
# only what these tests need. The cases are known only when CTest lists them, so the label is
# set by a CTest script that runs after the program's discovery.
#   jx_thread_tests(target ...)
if(NOT TARGET jx_thread_tests)
  add_custom_target(jx_thread_tests)
endif()
function(jx_thread_tests)
  foreach(target IN LISTS ARGN)
    add_dependencies(jx_thread_tests ${target})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_thread_label.cmake)
    file(CONFIGURE OUTPUT ${script} CONTENT
      "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS ${JX_THREAD_TEST_LABEL})\nendif()\n"
      @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endforeach()
endfunction()

# Cases of a test program that exercise the OpenCL platform itself: they keep the system's
# OpenCL vendors in every tree. Under AddressSanitizer they run without its leak check: the
# checker's tracer, stopping the process at exit, can crash on the OpenCL compiler's thread-local
# blocks (as said above); every other check stays, and the transforms' own allocations are
# leak-checked in the programs that take the processor transform.
#   jx_opencl_tests(target ...)
function(jx_opencl_tests)
  set(modification "OCL_ICD_VENDORS=unset:")
  if(JX_SANITIZE MATCHES "address")
    string(APPEND modification ";ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  foreach(target IN LISTS ARGN)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_opencl_env.cmake)
    file(CONFIGURE OUTPUT ${script} CONTENT
      "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT_MODIFICATION \"${modification}\")\nendif()\n"
      @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endforeach()
endfunction()

# Labels cases of a test program as plain-tree tests: cases that check what an instrumented
# build cannot show (memory peaks, which the sanitizers' quarantine and shadow memory swell).
# Under CI=true the suite runs in the AddressSanitizer tree, and the plain tree runs these.
#   jx_plain_tests(target MATCHING regex)
set(JX_PLAIN_TEST_LABEL plain)
function(jx_plain_tests target)
  cmake_parse_arguments(ARG "" "MATCHING" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY JX_PLAIN_TEST_PROGRAMS ${target})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_plain_label.cmake)
  file(CONFIGURE OUTPUT ${script} CONTENT
    "set(plain)\nforeach(test IN LISTS ${target}_TESTS)\n  if(test MATCHES \"@ARG_MATCHING@\")\n    list(APPEND plain \${test})\n  endif()\nendforeach()\nif(plain)\n  set_tests_properties(\${plain} PROPERTIES LABELS ${JX_PLAIN_TEST_LABEL})\nendif()\n"
    @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# jx_plain_ci: what the plain tree builds under CI=true, where the suite runs in the
# AddressSanitizer tree: every target of the default build outside the tests/ folders
# (libraries, plug-ins, programs, tools, packs, benchmarks) and the programs of the plain-tree
# cases. Made once the whole tree is declared.
function(_jx_collect_build_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _jx_collect_build_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
function(jx_add_plain_ci_target)
  add_custom_target(jx_plain_ci)
  _jx_collect_build_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    get_target_property(test_program ${target} JX_TEST_PROGRAM)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|UTILITY)$" OR excluded OR test_program
       OR source_dir MATCHES "/tests(/|$)" OR target STREQUAL "jx_plain_ci")
      continue()
    endif()
    add_dependencies(jx_plain_ci ${target})
  endforeach()
  get_property(plain GLOBAL PROPERTY JX_PLAIN_TEST_PROGRAMS)
  if(plain)
    add_dependencies(jx_plain_ci ${plain})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL jx_add_plain_ci_target)
