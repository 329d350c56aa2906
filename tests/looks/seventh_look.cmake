# A seventh look added as one row: the shipped catalogue with tests/looks/fixtures/seventh_look.tsv
# appended to its looks, and the shipped drawings with the row's own (fixtures/art/). The scene
# generator and the program are built again from it, with only the two files that read the looks'
# table compiled anew, and looks_test.py generates the scene and plays the switch to the new look.
set(seventh ${CMAKE_BINARY_DIR}/seventh-look)
set(seventh_rows ${CMAKE_SOURCE_DIR}/assets/catalogue/looks.tsv ${CMAKE_CURRENT_SOURCE_DIR}/looks/fixtures/seventh_look.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vantor_catalogue_rows} ${seventh_rows})
file(REMOVE_RECURSE ${seventh}/catalogue ${seventh}/art)
file(COPY ${CMAKE_SOURCE_DIR}/assets/catalogue ${CMAKE_SOURCE_DIR}/assets/art DESTINATION ${seventh})
file(COPY ${CMAKE_CURRENT_SOURCE_DIR}/looks/fixtures/art DESTINATION ${seventh})
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/looks/fixtures/seventh_look.tsv seventh_row)
file(APPEND ${seventh}/catalogue/looks.tsv "${seventh_row}")

add_custom_command(
  OUTPUT ${seventh}/generated-src/catalogue/looks_table.h
  COMMAND ${VANTOR_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/catalogue/looks.py ${seventh}/catalogue ${seventh}/generated-src ${seventh}/art
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/catalogue/looks.py ${CMAKE_SOURCE_DIR}/tools/catalogue/catalogue.py
          ${vantor_catalogue_rows} ${seventh_rows}
  COMMENT "Making the looks' table with a seventh look"
  VERBATIM)
add_custom_target(seventh_look_table DEPENDS ${seventh}/generated-src/catalogue/looks_table.h)

# Everything but the files that read the looks' table, as the shipped program has it.
set(components_but_looks $<FILTER:$<TARGET_OBJECTS:vantor_components>,EXCLUDE,vantor_and_ostrel_change>)
set(scenegen_but_looks $<FILTER:$<TARGET_OBJECTS:scenegen_parts>,EXCLUDE,/looks\\.cpp>)

add_executable(scenegen-seventh-look ${CMAKE_SOURCE_DIR}/tools/scenegen/main.cpp ${CMAKE_SOURCE_DIR}/tools/scenegen/looks.cpp
               ${CMAKE_SOURCE_DIR}/src/variants/vantor_and_ostrel_change.cpp ${components_but_looks} ${scenegen_but_looks})
add_executable(vantor-sim-seventh-look ${CMAKE_SOURCE_DIR}/src/app/main.cpp
               ${CMAKE_SOURCE_DIR}/src/variants/vantor_and_ostrel_change.cpp ${components_but_looks})
foreach(program scenegen-seventh-look vantor-sim-seventh-look)
  target_include_directories(${program} BEFORE PRIVATE ${seventh}/generated-src ${CMAKE_SOURCE_DIR}/tools/scenegen
                             $<TARGET_PROPERTY:vantor_components,INTERFACE_INCLUDE_DIRECTORIES>)
  add_dependencies(${program} seventh_look_table vantor_components)
endforeach()
target_link_libraries(scenegen-seventh-look PRIVATE vantor_platform nlohmann_json::nlohmann_json)
target_link_libraries(vantor-sim-seventh-look PRIVATE vantor_app vantor_headless vantor_media_free vantor_platform)
# Beside vantor-media.so it opens the window and takes screenshots as vantor-sim does.
set_target_properties(vantor-sim-seventh-look PROPERTIES ENABLE_EXPORTS ON)
