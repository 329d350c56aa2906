# The card tables (catalogue/belt_table.h, catalogue/gun_table.h) are made from the rows in
# assets/catalogue/ by catalogue.py, into the build folder, before anything that includes them is
# compiled: the catalogue is edited as data, and a name it misspells still fails the build.
find_program(VANTOR_PYTHON3 python3 REQUIRED)
set(VANTOR_CATALOGUE_OUT ${CMAKE_BINARY_DIR}/generated-src)
file(GLOB vantor_catalogue_rows CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/catalogue/*)
add_custom_command(
  OUTPUT ${VANTOR_CATALOGUE_OUT}/catalogue/belt_table.h ${VANTOR_CATALOGUE_OUT}/catalogue/gun_table.h
  COMMAND ${VANTOR_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/catalogue/catalogue.py ${CMAKE_SOURCE_DIR}/assets/catalogue
          ${VANTOR_CATALOGUE_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/catalogue/catalogue.py ${vantor_catalogue_rows}
  COMMENT "Making the card tables from the catalogue"
  VERBATIM)
# The looks' table (catalogue/looks_table.h) likewise, from looks.tsv and pad_looks.tsv; it checks
# that each look's folder of drawings is there.
add_custom_command(
  OUTPUT ${VANTOR_CATALOGUE_OUT}/catalogue/looks_table.h
  COMMAND ${VANTOR_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/catalogue/looks.py ${CMAKE_SOURCE_DIR}/assets/catalogue
          ${VANTOR_CATALOGUE_OUT} ${CMAKE_SOURCE_DIR}/assets/art
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/catalogue/looks.py ${CMAKE_SOURCE_DIR}/tools/catalogue/catalogue.py
          ${vantor_catalogue_rows}
  COMMENT "Making the looks' table"
  VERBATIM)
add_custom_target(vantor_catalogue_tables
  DEPENDS ${VANTOR_CATALOGUE_OUT}/catalogue/belt_table.h ${VANTOR_CATALOGUE_OUT}/catalogue/gun_table.h
          ${VANTOR_CATALOGUE_OUT}/catalogue/looks_table.h)

# A target whose sources include the card tables, and everything that links it, sees them.
function(vantor_uses_catalogue target)
  target_include_directories(${target} PUBLIC ${VANTOR_CATALOGUE_OUT})
  add_dependencies(${target} vantor_catalogue_tables)
endfunction()
