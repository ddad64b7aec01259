# Decoder plug-ins: one call declares a plug-in, one more its tests, so that every plug-in folder
# reads the same way.

# What a plug-in carries is exactly what plugins/framework gives it: a plug-in's module sources,
# and the framework's own, may include only the framework, the shared records (common/), the
# Qt-free platform layer (platform/os/), the programs' seams (core/seams/: the modal dialogs, the
# desktop and the clock, which tests replace) and their own folder.
set(JX_PLUGIN_INCLUDES plugins/framework common platform/os core/seams)

function(jx_check_plugin_includes name)
  file(RELATIVE_PATH own ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(JOIN JX_PLUGIN_INCLUDES "/|" allowed)
  list(JOIN JX_PLUGIN_INCLUDES ", " shown)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH shown_source ${CMAKE_SOURCE_DIR} ${path})
    if(shown_source MATCHES "(^|/)tests/" OR NOT path MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    jx_quoted_includes(${path} headers)
    foreach(header IN LISTS headers)
      if(NOT header MATCHES "^(${allowed}/|${own}/)")
        message(FATAL_ERROR "${name}: ${shown_source} includes \"${header}\"; a plug-in and the framework "
                            "include only ${shown} and their own folder")
      endif()
    endforeach()
  endforeach()
endfunction()

# The framework's own sources keep the same rule as the plug-ins that carry them.
function(jx_check_framework_includes)
  file(GLOB_RECURSE sources ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  jx_check_plugin_includes(plugin_framework ${sources})
endfunction()

# A decoder plug-in, loaded at run time from plugin/x64. Its sources are compiled once, into
# <name>_objects, which the module and the plug-in's own tests link. -Bsymbolic keeps each
# plug-in's calls inside its own copy of the framework. Only the contract's C names are exported;
# TEST_EXPORTS also exports the JxTest* hooks (test plug-ins only).
#   jx_add_plugin(name SOURCES ... [DEPS ...] [TEST_EXPORTS])
function(jx_add_plugin name)
  cmake_parse_arguments(ARG "TEST_EXPORTS" "" "SOURCES;DEPS" ${ARGN})
  jx_check_plugin_includes(${name} ${ARG_SOURCES})

  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  jx_apply_common_options(${name}_objects)
  target_include_directories(${name}_objects PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_objects PUBLIC plugin_framework ${ARG_DEPS})

  add_library(${name} MODULE)
  jx_apply_common_options(${name})
  # Its code and meta-objects are all in the objects library.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${name} PRIVATE ${name}_objects)
  if(ARG_TEST_EXPORTS)
    set(export_map ${CMAKE_SOURCE_DIR}/plugins/framework/export/PluginTestExports.map)
  else()
    set(export_map ${CMAKE_SOURCE_DIR}/plugins/framework/export/PluginExports.map)
  endif()
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic ${JX_SHARED_NO_UNDEFINED} -Wl,--version-script=${export_map})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${export_map})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${JX_PLUGIN_OUTPUT_DIRECTORY})
endfunction()

# The same plug-in with its JxTest hooks exported (a test's stand-ins, such as the recording sound
# player), built from its objects into the test folder's decode-plugins/<name>_hooks.so, where no
# program's catalogue looks; the shipped plug-in exports no hook.
#   jx_add_plugin_hooks(name)
function(jx_add_plugin_hooks name)
  add_library(${name}_hooks MODULE)
  jx_apply_common_options(${name}_hooks)
  set_target_properties(${name}_hooks PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${name}_hooks PRIVATE ${name}_objects)
  set(export_map ${CMAKE_SOURCE_DIR}/plugins/framework/export/PluginTestExports.map)
  target_link_options(${name}_hooks PRIVATE -Wl,-Bsymbolic ${JX_SHARED_NO_UNDEFINED} -Wl,--version-script=${export_map})
  set_property(TARGET ${name}_hooks APPEND PROPERTY LINK_DEPENDS ${export_map})
  set_target_properties(${name}_hooks PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${JX_TEST_OUTPUT_DIRECTORY}/decode-plugins)
endfunction()

# The tests of a decoder plug-in, declared from its tests/ folder:
#   GENERATOR  sources of the signal generator -> library <plugin>_generator, which the tests
#              and the benchmarks share (USE_GENERATOR names a generator library made elsewhere)
#   HOST       <plugin>_tests: the built plug-in loaded as a host loads it
#   DIALOG     <plugin>_dialog_tests: the plug-in's own code in the test process (its objects),
#              where the scripted modal dialogs reach it
#   HEADLESS   <plugin>_headless_tests: no Qt application and no display in the host process
#   SIGROK     sources of the mapping of both decoders' output to common events -> library
#              <plugin>_sigrok_events, which the host tests and the recorded table share
#   RECORDED   <plugin>_recorded_tests: the table of recorded captures (testing/recorded)
#   DEPS       further libraries for every test program
#   HOST_SHARDS n: the host tests run as n tests (see jx_add_test's SHARDS)
#   RECORDED_SHARDS n: the recorded table likewise
#   jx_add_plugin_tests(plugin [GENERATOR ...] [USE_GENERATOR target] [HOST ...] [DIALOG ...]
#                       [HEADLESS ...] [SIGROK ...] [RECORDED ...] [DEPS ...] [HOST_SHARDS n]
#                       [RECORDED_SHARDS n])
function(jx_add_plugin_tests plugin)
  cmake_parse_arguments(ARG "" "USE_GENERATOR;HOST_SHARDS;RECORDED_SHARDS" "GENERATOR;HOST;DIALOG;HEADLESS;SIGROK;RECORDED;DEPS" ${ARGN})
  set(generator ${ARG_USE_GENERATOR})
  if(ARG_GENERATOR)
    set(generator ${plugin}_generator)
    jx_add_module(${generator} SOURCES ${ARG_GENERATOR} PUBLIC_DEPS jx_decodehost)
  endif()
  set(sigrok)
  if(ARG_SIGROK)
    set(sigrok ${plugin}_sigrok_events)
    jx_add_module(${sigrok} SOURCES ${ARG_SIGROK} PUBLIC_DEPS jx_decodehost jx_sigrok GTest::gtest)
  endif()
  if(ARG_HOST)
    set(shards)
    if(ARG_HOST_SHARDS)
      set(shards SHARDS ${ARG_HOST_SHARDS})
    endif()
    jx_add_test(${plugin}_tests
      SOURCES ${ARG_HOST}
      DEPS jx_decodehost jx_sigrok jx_report_reader jx_python ${generator} ${sigrok} ${ARG_DEPS}
      ${shards})
    add_dependencies(${plugin}_tests ${plugin})
  endif()
  if(ARG_DIALOG)
    jx_add_test(${plugin}_dialog_tests
      SOURCES ${ARG_DIALOG}
      DEPS ${plugin}_objects jx_testing ${ARG_DEPS})
  endif()
  if(ARG_HEADLESS)
    jx_add_test(${plugin}_headless_tests
      SOURCES ${ARG_HEADLESS}
      DEPS jx_decodehost jx_headless_main ${generator}
      NO_MAIN)
    add_dependencies(${plugin}_headless_tests ${plugin})
  endif()
  if(ARG_RECORDED)
    # One case per row, named after its expected file.
    set(shards)
    if(ARG_RECORDED_SHARDS)
      set(shards SHARDS ${ARG_RECORDED_SHARDS})
    endif()
    jx_add_test(${plugin}_recorded_tests
      SOURCES ${ARG_RECORDED}
      DEPS jx_recorded ${generator} ${sigrok} ${ARG_DEPS}
      NAMED_PARAMS ${shards})
    add_dependencies(${plugin}_recorded_tests ${plugin})
  endif()
endfunction()
