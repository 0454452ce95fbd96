# The race content: the beach stage, the race templates, the HUD canvas and their procedural art.
set(DASH_SCENES_STAGE_SOURCES
  stage_beach.cpp
  hud_canvas.cpp hud_canvas_parts.cpp hud_canvas_race.cpp hud_canvas_controls.cpp hud_canvas_popups.cpp
  race_templates.cpp race_templates_cars.cpp race_templates_traffic.cpp race_templates_road.cpp
  race_templates_items.cpp race_templates_effects.cpp
  art/mesh_builder.cpp art/materials.cpp art/vehicle_parts.cpp art/car_meshes.cpp art/car_designs.cpp
  art/traffic_meshes.cpp art/road_meshes.cpp art/scenery_parts.cpp art/beach_scenery.cpp art/city_scenery.cpp
  art/prop_meshes.cpp art/library.cpp art/vehicle_table.cpp ${CMAKE_CURRENT_BINARY_DIR}/vehicles_json.cpp)

# The vehicle shapes are data (assets/art/vehicles.json) built into the program.
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vehicles_json.cpp
  COMMAND ${CMAKE_COMMAND} -DIN=${DASH_ASSETS_DIR}/art/vehicles.json -DOUT=${CMAKE_CURRENT_BINARY_DIR}/vehicles_json.cpp
          -DNAME=art::kVehiclesJson -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
  DEPENDS ${DASH_ASSETS_DIR}/art/vehicles.json ${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake
  COMMENT "Building assets/art/vehicles.json into the program"
  VERBATIM)
set(DASH_SCENES_STAGE_DEPS dash_race dash_physics dash_ui dash_anim)
