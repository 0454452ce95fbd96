# The race HUD and result: UI_Main and its small helpers on the canvas.
set(DASH_RACE_HUD_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/ani_sound.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fuel_alarm.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound_captions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/text_count.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/time_count.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_bonus_score.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_main_controls.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_main_flow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_main_fuel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_main_pause.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_main_result.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_main_score.cpp
)
