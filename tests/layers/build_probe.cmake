# SPDX-License-Identifier: MIT
# Builds one layer probe and judges the outcome. Without GRANTED the probe must build.
# With it, the probe must not build while GRANTED (the same probe, the owner linked as
# well) does: the one difference between the two is the arrow under test, so this holds
# for any compiler and linker, whatever their wording.
function(build target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(built ${result} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

if(NOT GRANTED)
  build(${TARGET})
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "${LAYER} should reach ${WHAT}, but the probe failed to build:\n${output}")
  endif()
  message(STATUS "${LAYER} reaches ${WHAT}")
  return()
endif()

build(${GRANTED})
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the ${WHAT} probe does not build even with its owner linked, so it proves nothing:\n${output}")
endif()
build(${TARGET})
if(built EQUAL 0)
  message(FATAL_ERROR "${LAYER} reaches ${WHAT}, which it must not see")
endif()
# For the log only: the first thing the compiler or the linker said.
string(REGEX MATCH "[^\n]*([Ee]rror|undefined reference)[^\n]*" said "${output}")
message(STATUS "${LAYER} does not reach ${WHAT}: ${said}")
