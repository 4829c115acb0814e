# SPDX-License-Identifier: MIT
# Builds one include probe and checks the outcome: EXPECT=pass must compile; EXPECT=fail
# must fail for the one reason that counts, the header not being found.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header_path "${HEADER}")
if(EXPECT STREQUAL "pass")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET}: ${HEADER} should be reachable, but the build failed:\n${output}")
  endif()
  message(STATUS "${TARGET}: ${HEADER} is reachable")
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET}: ${HEADER} is reachable from a layer that must not see it")
  endif()
  string(FIND "${output}" "${header_path}: No such file or directory" missing)
  if(missing EQUAL -1)
    message(FATAL_ERROR "${TARGET}: the build failed, but not for a missing ${HEADER}:\n${output}")
  endif()
  message(STATUS "${TARGET}: ${HEADER} is out of reach, as it must be")
endif()
