# run_tool.cmake: runs one validator on an installed file and fails on any complaint or a missing tool.
# SPDX-License-Identifier: MIT
# Inputs: TOOL, PACKAGE (the Debian package that has it), ARGS ('|'-separated), QUIET (any output fails),
# NOTES_ALLOWED (a regular expression: every "X: ..." note the tool prints must match it).
find_program(tool_path ${TOOL})
if(NOT tool_path)
  message(FATAL_ERROR "${TOOL} not found: install the Debian package ${PACKAGE} (bash scripts/deps.sh)")
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${tool_path} ${args}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed with ${result}")
endif()
# desktop-file-validate reports warnings and hints yet still exits with 0.
if(QUIET AND NOT output STREQUAL "")
  message(FATAL_ERROR "${TOOL} reported problems")
endif()
# appstreamcli passes with notes; each one must be a note we know and accept.
if(DEFINED NOTES_ALLOWED)
  string(REPLACE "\n" ";" lines "${output}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *[A-Z]: " AND NOT line MATCHES "${NOTES_ALLOWED}")
      message(FATAL_ERROR "${TOOL} noted what it must not: ${line}")
    endif()
  endforeach()
endif()
