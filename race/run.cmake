# Runs: what a race started from and the player's inputs, recorded and played back.
set(DASH_RACE_RUN_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/daily_run_upload.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ghost_car.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/race_state_hash.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run_check.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run_store.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run_tape.cpp
)
