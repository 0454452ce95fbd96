# Road and traffic: the road builder and spawner, the traffic pool, traffic cars and their boxes.
set(DASH_RACE_ROAD_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/ai_collision_box.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/car_gizmo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/car_npc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/load_mgr.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/load_mgr_items.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/load_mgr_tables.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/npc_face.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/npc_mgr.cpp
)
