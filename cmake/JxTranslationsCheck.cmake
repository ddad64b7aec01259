# Run by a program's translation test: copies its TS files (TS) to OUT, brings the copies up to
# date with the sources as the lupdate target would, and fails when a text that goes through
# tr() has no translation in one of the forms.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(copies)
foreach(ts IN LISTS TS)
  get_filename_component(name ${ts} NAME)
  configure_file(${ts} ${OUT}/${name} COPYONLY)
  list(APPEND copies ${OUT}/${name})
endforeach()
set(TS ${copies})
set(LIST ${OUT}/sources.lst)
include(${CMAKE_CURRENT_LIST_DIR}/JxLupdate.cmake)
execute_process(COMMAND ${PYTHON} ${SCRIPT} count --strict ${copies} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "texts without a translation (run the lupdate target, then translate them)")
endif()
