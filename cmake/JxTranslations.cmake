# A program's translations: one .ts per interface language in the program's lang/ folder,
# compiled by lrelease at build time to bin/lang/<prefix>_<language>.qm, where the program's
# language switch looks for them. `<program>_lupdate` (never run by the build) refreshes the
# .ts files from the texts that go through tr() in the listed folders (tests left out), keeping
# the translations already written; the test `<program>.translations_complete` fails while a
# text has no translation in one of the forms.
#   jx_add_translations(program PREFIX prefix LANGUAGES code... SCAN folder...)
find_package(Qt5LinguistTools REQUIRED)

function(jx_add_translations program)
  cmake_parse_arguments(ARG "" "PREFIX" "LANGUAGES;SCAN" ${ARGN})
  set(qms)
  set(tss)
  foreach(code IN LISTS ARG_LANGUAGES)
    set(ts ${CMAKE_CURRENT_SOURCE_DIR}/lang/${ARG_PREFIX}_${code}.ts)
    set(qm ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lang/${ARG_PREFIX}_${code}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lang
      COMMAND Qt5::lrelease -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      VERBATIM)
    list(APPEND qms ${qm})
    list(APPEND tss ${ts})
  endforeach()
  add_custom_target(${program}_translations ALL DEPENDS ${qms})
  add_dependencies(${program} ${program}_translations)

  set(folders)
  foreach(folder IN LISTS ARG_SCAN)
    list(APPEND folders ${CMAKE_SOURCE_DIR}/${folder})
  endforeach()
  add_custom_target(${program}_lupdate
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt5::lupdate> "-DFOLDERS=${folders}" "-DTS=${tss}"
            -DLIST=${CMAKE_CURRENT_BINARY_DIR}/${program}_lupdate.lst -P ${CMAKE_SOURCE_DIR}/cmake/JxLupdate.cmake
    COMMENT "Refreshing the translation sources of ${program}"
    VERBATIM)

  # Every text of the sources has its translation in both forms.
  add_test(NAME ${program}.translations_complete
    COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt5::lupdate> "-DFOLDERS=${folders}" "-DTS=${tss}"
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/translations_check -DPYTHON=${JX_PYTHON3}
            -DSCRIPT=${CMAKE_SOURCE_DIR}/scripts/ts_translate.py -P ${CMAKE_SOURCE_DIR}/cmake/JxTranslationsCheck.cmake)
  # A text handed to a file's own translation helper is one lupdate sees, so that the test above
  # holds it to a translation too.
  add_test(NAME ${program}.translation_helpers_seen
    COMMAND ${JX_PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/tr_helpers_check.py $<TARGET_FILE:Qt5::lupdate>
            ${CMAKE_CURRENT_BINARY_DIR}/translation_helpers_check ${folders})
endfunction()
