# The player car, the race camera and the skid marks.
set(DASH_RACE_CAR_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/camera_ctr.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/car_ctr.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/car_ctr_contacts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/car_ctr_drive.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/car_ctr_overtake.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/effect_skidmark.cpp
)
