# The fuzzing tree: libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer. Every target
# is compiled with the fuzzer's coverage hooks, so that the readers a fuzz target drives (and
# the plug-ins it loads) guide the fuzzer; only the fuzz targets link libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "JX_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()

set(JX_FUZZ_SANITIZERS address,undefined)
add_compile_options(-fsanitize=fuzzer-no-link,${JX_FUZZ_SANITIZERS} -fno-sanitize-recover=all
                    -fno-omit-frame-pointer
                    -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/sanitizer-ignorelist.txt)
add_link_options(-fsanitize=${JX_FUZZ_SANITIZERS})
# libFuzzer keeps the coverage counters of every instrumented library it has seen and clears them
# before each input; a library unloaded in between (a plug-in or module a target opened and closed)
# would leave it clearing memory the heap has since reused. The tree's libraries stay loaded.
add_link_options($<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>:-Wl,-z,nodelete>)
# Line tables for the reports, -O1 (JxSanitize.cmake).
jx_sanitizer_tree_optimisation()
# Clang puts its static sanitizer run time into the programs only: shared libraries and plug-ins
# take its symbols from the fuzz program that loads them.
set(JX_SHARED_NO_UNDEFINED "")

# A libFuzzer target in build-fuzz/fuzz/: one reader of outside input behind
# LLVMFuzzerTestOneInput.
#   jx_add_fuzzer(name SOURCES ... [DEPS ...])
function(jx_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  jx_apply_common_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Qt Core for fuzz/FuzzSupport.h.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt5::Core)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE JX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" JX_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY JX_FUZZ_TARGETS ${name})
endfunction()
