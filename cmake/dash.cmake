# Each library sees only its own headers and those of the libraries it links: headers are read
# as "engine/runtime.h" or "race/car_ctr.h", and each library exposes a folder of its own under
# the build tree that holds links to its headers alone. So a platform file that includes game code,
# or core that includes the race, fails to build with "No such file" (tests/layers proves it).

include(${CMAKE_CURRENT_LIST_DIR}/dash_links.cmake)

# Records NAME with the layer of the folder declaring it and what it links (dash_links.cmake).
function(dash_record_here name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  dash_layer_of(${folder} layer)
  dash_record_declared(${name} "${layer}" ${ARGN})
endfunction()

# The project targets (named dash_* or dashorbit*) among the names that this tree does not have.
function(dash_missing_targets out)
  set(missing "")
  foreach(name IN LISTS ARGN)
    if(name MATCHES "^dash" AND NOT TARGET ${name})
      list(APPEND missing ${name})
    endif()
  endforeach()
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()

# The name a folder's headers are included by: the path from the project root, without the
# leading "platform/" of the engine layer ("platform/engine" -> "engine", "race" -> "race").
function(dash_include_prefix folder out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
  string(REGEX REPLACE "^platform/" "" rel "${rel}")
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# dash_expose_headers(TARGET FOLDER): links every header below FOLDER, except those of sub-folders
# that are libraries of their own (they have a CMakeLists.txt), into a folder used as TARGET's only
# include directory of this project. New headers re-run the configuration.
function(dash_expose_headers target folder)
  dash_include_prefix(${folder} prefix)
  set(exposed ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${exposed})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.h)
  file(GLOB_RECURSE own_libraries RELATIVE ${folder} ${folder}/*/CMakeLists.txt)
  foreach(library IN LISTS own_libraries)
    get_filename_component(library_dir ${library} DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${library_dir}/")
  endforeach()
  foreach(header IN LISTS headers)
    get_filename_component(header_dir ${exposed}/${prefix}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${header_dir})
    file(CREATE_LINK ${folder}/${header} ${exposed}/${prefix}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${exposed})
endfunction()

# dash_library(NAME SOURCES ... DEPS ...): one static library per layer or platform piece, with
# the headers of the folder it is declared in.
# A library whose project libraries are not in this build tree (DASH_SKIP_LAYERS) is left out too;
# one that links a library declared after it, or one no layer declares, stops the configuration
# once every layer is in (dash_check_links).
function(dash_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  dash_record_here(${name} ${ARG_DEPS})
  dash_missing_targets(missing ${ARG_DEPS})
  if(missing)
    list(JOIN missing ", " missing)
    message(STATUS "Left out ${name}: it needs ${missing}")
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  dash_expose_headers(${name} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# dash_test_support(TARGET): test and benchmark programs read the shared test helpers as
# "tests/support/..." (and the fixtures of other test folders as "tests/<folder>/...").
function(dash_test_support target)
  set(exposed ${CMAKE_BINARY_DIR}/include/dash_tests)
  if(NOT EXISTS ${exposed}/tests)
    file(MAKE_DIRECTORY ${exposed})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${exposed}/tests SYMBOLIC)
  endif()
  target_include_directories(${target} PRIVATE ${exposed})
endfunction()

# dash_test(NAME [ALONE] SOURCES ... DEPS ... [NEEDS ...]): a GoogleTest program registered with
# CTest. NEEDS names what must be built before it runs (generated assets such as dash_sounds,
# programs it starts). ALONE runs its cases with nothing else beside them: for real-time cases
# that a loaded machine would starve. Without one of its libraries or needs in this tree, the
# test is left out.
function(dash_test name)
  cmake_parse_arguments(ARG "ALONE" "" "SOURCES;DEPS;NEEDS" ${ARGN})
  dash_record_here(${name} ${ARG_DEPS} ${ARG_NEEDS})
  dash_missing_targets(missing ${ARG_DEPS} ${ARG_NEEDS})
  if(missing)
    list(JOIN missing ", " missing)
    message(STATUS "Left out ${name}: it needs ${missing}")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_NEEDS)
    add_dependencies(${name} ${ARG_NEEDS})
  endif()
  dash_test_support(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DASH_TEST_ASSETS_DIR="${DASH_ASSETS_DIR}"
    DASH_TEST_GENERATED_ASSETS_DIR="${DASH_GENERATED_ASSETS_DIR}"
    DASH_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Cases are named by their tests (never by a dump of their bytes), so names stay the same
  # from build to build.
  set(alone "")
  if(ARG_ALONE)
    set(alone RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ${alone})
endfunction()
