# Builds each layer probe: "*_its_own" must build, every other probe must fail because the header
# it reaches for is not on its include path. A probe that could not be made (its library is not in
# the tree) fails the check: a layer rule that is not tried is not kept.
if(MISSING)
  list(JOIN MISSING ", " missing)
  message(FATAL_ERROR "layer probes missing, their libraries are not in this tree: ${missing}")
endif()
foreach(probe IN LISTS PROBES)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(probe MATCHES "_its_own$")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${probe} should build:\n${output}")
    endif()
  elseif(result EQUAL 0)
    message(FATAL_ERROR "${probe} built: a library sees headers of a layer above it")
  elseif(NOT output MATCHES "fatal error: [a-z_/]+\\.h: No such file")
    message(FATAL_ERROR "${probe} failed, but not for want of the header:\n${output}")
  else()
    message(STATUS "${probe}: refused as it should be")
  endif()
endforeach()
