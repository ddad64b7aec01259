# The fuzz targets in a clang address,undefined tree (JxSanitize.cmake gives it its sanitizers,
# their shared run time and its exceptions). Every target is compiled with the fuzzer's coverage
# hooks as well, so that the readers a fuzz target drives (and the plug-ins it loads) guide the
# fuzzer; only the fuzz targets link libFuzzer's main. The test programs of the same tree run
# with the hooks' counters unread.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "JX_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
# What no fuzz target drives goes without the hooks: the simulated instruments, the test helpers
# and the test programs' own sources, whose loops are much of the suite's running time.
set(JX_NO_FUZZ_COVERAGE -fno-sanitize=fuzzer-no-link)
list(APPEND JX_TEST_SANITIZE_OPTIONS ${JX_NO_FUZZ_COVERAGE})
# libFuzzer's run time, linked by name: with the sanitizers' shared run time, clang's
# -fsanitize=fuzzer puts the C++ library ahead of that run time among a program's libraries,
# whose own operator new and delete must come first.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a
  OUTPUT_VARIABLE JX_FUZZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
# A libFuzzer target in <tree>/fuzz/: one reader of outside input behind
# LLVMFuzzerTestOneInput.
#   jx_add_fuzzer(name SOURCES ... [DEPS ...])
function(jx_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/KeepLibrariesLoaded.cpp)
  jx_apply_common_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Qt Core for fuzz/FuzzSupport.h.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt5::Core)
  # The program's dlclose is the one every library it loads calls (KeepLibrariesLoaded.cpp).
  target_link_options(${name} PRIVATE "SHELL:-Wl,--whole-archive ${JX_FUZZER_RUNTIME} -Wl,--no-whole-archive"
                      -Wl,--export-dynamic-symbol=dlclose)
  target_compile_definitions(${name} PRIVATE JX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" JX_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY JX_FUZZ_TARGETS ${name})
endfunction()
