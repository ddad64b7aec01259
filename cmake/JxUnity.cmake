# Unity builds (-DJX_UNITY_BUILD=ON; ./test.sh turns them on under CI=true): each target's
# sources are compiled a batch at a time as one file, so that the headers, the inline functions
# and the templates they share are parsed, instantiated and optimised once per batch instead of
# once per file. That halves a cold build; a developer's tree keeps one object per file, so that
# an edit recompiles only its own file.
#
# Files of one batch share a translation unit: two file-local definitions of one name in one
# target (anonymous namespaces, statics) clash. Such a target is compiled file by file: name it
# in JX_UNITY_SEPARATE below.

option(JX_UNITY_BUILD "Compile each target's sources in batches (unity build)" OFF)
set(JX_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")

# Targets whose files define the same file-local names.
set(JX_UNITY_SEPARATE
  acqlink
  bench_decode
  bench_readqueue
  bench_scopecalc
  core_data
  core_measure
  core_seams
  core_seams_core
  dec_bsd_tests
  dec_bss_tests
  dec_espi_objects
  dec_espi_tests
  dec_i2c_tests
  dec_irda_objects
  dec_mc_swi_decode_tests
  dec_mii_tests
  dec_oatc6_objects
  dec_qi_objects
  dec_rt_swi_tests
  dec_sdio_tests
  dec_smi_objects
  dec_soundwire_objects
  dec_soundwire_tests
  dec_spi_nand_tests
  dec_spi_tests
  dec_swim_objects
  dec_uart_tests
  dec_usb_pd_tests
  jx_testing
  mixscope_capture_dialogs
  mixscope_capture_engine
  mixscope_custrpt_tests
  mixscope_data
  mixscope_export
  mixscope_import
  mixscope_paexport
  mixscope_pattern
  mixscope_services
  mixscope_shell
  mixscope_waveform_paint
  mixscope_waveform_pictures
  plugin_framework
  plugin_framework_tests
  scopeapp_dialogs
  scopeapp_mainwindow
  scopeapp_remote
  scopecalc
  scopedraw
  scopehw_core
  sim_analyser
  sim_scope
  test_acqlink
  test_capture_controller
  test_capture_dialogs
  test_common_scope
  test_lawindow
  test_mixscope_lapanels
  test_mixscope_pattern
  test_mixscope_waveform_view
  test_pacore_models
  test_pacore_records
  test_scopeapp_acquisition
  test_scopeapp_dialogs
  test_scopecalc_decode_host
  test_scopehw_backend
  test_scopehw_library
  test_scopehw_selfcal
  test_shell_dialogs
  test_timingcheck
  test_usbport
  uart_engine_tests
)

function(jx_apply_unity_build target)
  if(JX_UNITY_BUILD AND NOT target IN_LIST JX_UNITY_SEPARATE)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${JX_UNITY_BATCH_SIZE})
    # GCC takes the batched files for headers and warns of every anonymous-namespace type used
    # in another type, which is only a fault in a header.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
