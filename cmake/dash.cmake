# dash_library(NAME SOURCES ... DEPS ...): one static library per layer or platform piece,
# included from the project root so that headers read "engine/runtime.h".
function(dash_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# dash_test(NAME SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(dash_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DASH_TEST_ASSETS_DIR="${DASH_ASSETS_DIR}"
    DASH_TEST_GENERATED_ASSETS_DIR="${DASH_GENERATED_ASSETS_DIR}"
    DASH_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
