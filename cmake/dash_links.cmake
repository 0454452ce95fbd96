# Links between layers. Every library and test records where it was declared and what it links;
# after every layer is in, dash_check_links refuses, with a message naming both sides:
#   - an upward link: a library that links one declared after it (a higher layer, or later in
#     its own layer), which would otherwise leave it and all that needs it out without a word;
#   - a missing link: one no layer of the tree declares, unless a layer left out with
#     DASH_SKIP_LAYERS declares it.
# A library left out because something it links was left out is reported as such (STATUS).

# dash_record_declared(NAME LAYER DEPS...): NAME was declared in LAYER and links DEPS.
function(dash_record_declared name layer)
  get_property(count GLOBAL PROPERTY DASH_DECLARED_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY DASH_DECLARED_COUNT ${count})
  set_property(GLOBAL PROPERTY DASH_ORDER_${name} ${count})
  set_property(GLOBAL PROPERTY DASH_LAYER_${name} ${layer})
  set_property(GLOBAL APPEND PROPERTY DASH_DECLARED ${name})
  set(deps "")
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^dash")
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY DASH_LINKS_${name} "${deps}")
endfunction()

# dash_layer_of(FOLDER OUT): the entry of DASH_LAYERS that holds FOLDER (a path from the root).
function(dash_layer_of folder out)
  set(found "")
  foreach(layer IN LISTS DASH_LAYERS)
    if(folder STREQUAL layer OR folder MATCHES "^${layer}/")
      string(LENGTH "${layer}" length)
      string(LENGTH "${found}" found_length)
      if(length GREATER found_length)
        set(found ${layer})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# dash_names_declared_in(OUT COMMANDS regex FOLDERS folders...): the target names that the CMake
# files below the folders declare with the commands COMMANDS matches, read from their text.
function(dash_names_declared_in out)
  cmake_parse_arguments(ARG "" "COMMANDS" "FOLDERS" ${ARGN})
  set(names "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE files ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt ${CMAKE_SOURCE_DIR}/${folder}/*.cmake)
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "(${ARG_COMMANDS})\\(")
      foreach(line IN LISTS lines)
        if(line MATCHES "(${ARG_COMMANDS})\\(([A-Za-z0-9_-]+)")
          list(APPEND names ${CMAKE_MATCH_2})
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# dash_check_links(SKIPPED names... PLAIN names...): stops the configuration at the first upward or
# missing link. SKIPPED: what the left-out layers declare. PLAIN: the targets the layers make
# without dash_library (generated assets, programs); one of them that is not there was left out
# with what it is made from.
function(dash_check_links)
  cmake_parse_arguments(ARG "" "" "SKIPPED;PLAIN" ${ARGN})
  get_property(declared GLOBAL PROPERTY DASH_DECLARED)
  foreach(name IN LISTS declared)
    get_property(order GLOBAL PROPERTY DASH_ORDER_${name})
    get_property(layer GLOBAL PROPERTY DASH_LAYER_${name})
    get_property(links GLOBAL PROPERTY DASH_LINKS_${name})
    foreach(dep IN LISTS links)
      get_property(dep_order GLOBAL PROPERTY DASH_ORDER_${dep})
      get_property(dep_layer GLOBAL PROPERTY DASH_LAYER_${dep})
      if(dep_order)
        if(dep_order GREATER order)
          if(dep_layer STREQUAL layer)
            set(where "declared after it in the same layer ${layer}")
          else()
            set(where "of the layer ${dep_layer}, above ${layer}")
          endif()
          message(FATAL_ERROR "${name} (layer ${layer}) links ${dep}, ${where}: a library links only "
                              "libraries of lower layers and those declared before it in its own")
        endif()
      elseif(NOT TARGET ${dep} AND NOT dep IN_LIST ARG_SKIPPED AND NOT dep IN_LIST ARG_PLAIN)
        message(FATAL_ERROR "${name} (layer ${layer}) links ${dep}, which no layer of this tree declares "
                            "and no layer left out with DASH_SKIP_LAYERS would")
      endif()
    endforeach()
  endforeach()
endfunction()
