# Runs each arrangement of link_scenario.cmake: the configuration must refuse an upward link
# and a link to a library no layer declares, naming both sides, and accept a downward link and
# one to a library of a layer left out on purpose.
cmake_minimum_required(VERSION 3.25)
set(cases
  "downward|0|links accepted"
  "upward|1|dash_core \\(layer core\\) links dash_race, of the layer race, above core"
  "same_layer_later|1|dash_race \\(layer race\\) links dash_race_tables, declared after it in the same layer race"
  "missing|1|race_tests \\(layer tests\\) links dash_lobby, which no layer of this tree declares"
  "missing_but_left_out|0|links accepted")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 scenario)
  list(GET case 1 should_fail)
  list(GET case 2 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DSCENARIO=${scenario}
                          -P ${CMAKE_CURRENT_LIST_DIR}/link_scenario.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " flat "${output}")
  if(should_fail AND result EQUAL 0)
    message(FATAL_ERROR "${scenario}: the links were accepted:\n${output}")
  elseif(NOT should_fail AND NOT result EQUAL 0)
    message(FATAL_ERROR "${scenario}: the links were refused:\n${output}")
  elseif(NOT flat MATCHES "${expected}")
    message(FATAL_ERROR "${scenario}: the message does not say '${expected}':\n${output}")
  endif()
  message(STATUS "${scenario}: as it should be")
endforeach()
