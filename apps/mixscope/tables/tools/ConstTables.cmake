# jx_const_tables(OUT_VAR BASENAME NAMESPACE RECORDS_HEADER DATAFILE...): generates
# BASENAME.h and BASENAME.cpp in the current build folder from the data files and sets OUT_VAR to
# both. RECORDS_HEADER ("-" for none) is the hand-written header with the record types.
set(JX_CONST_TABLES_GEN ${CMAKE_CURRENT_LIST_DIR}/const_tables_gen.py)
function(jx_const_tables out_var basename namespace records_header)
  set(header ${CMAKE_CURRENT_BINARY_DIR}/${basename}.h)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${basename}.cpp)
  add_custom_command(OUTPUT ${header} ${source}
    COMMAND ${JX_PYTHON3} ${JX_CONST_TABLES_GEN} ${header} ${source} ${namespace} ${records_header} ${ARGN}
    DEPENDS ${JX_CONST_TABLES_GEN} ${CMAKE_SOURCE_DIR}/common/tables/tools/tablegen.py
      ${CMAKE_SOURCE_DIR}/common/displayport/tools/gentext.py ${ARGN}
    COMMENT "Writing the constant tables ${basename}"
    VERBATIM)
  set_source_files_properties(${header} ${source} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
  set(${out_var} ${header} ${source} PARENT_SCOPE)
endfunction()
