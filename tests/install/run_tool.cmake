# run_tool.cmake: runs one validator on an installed file and fails on any complaint or a missing tool.
# SPDX-License-Identifier: MIT
# Inputs: TOOL, PACKAGE (the Debian package that has it), ARGS ('|'-separated), QUIET (any output fails),
# EXAMPLE_ADDRESSES (ON: the only notes allowed are appstreamcli's about the plain http:// of
# the reserved .example addresses the settings default to).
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
# appstreamcli passes with notes; each one must be a note we know and accept. A note may
# go on over indented lines.
if(EXAMPLE_ADDRESSES)
  string(REGEX REPLACE "\n +" " " joined "${output}")
  string(REPLACE "\n" ";" lines "${joined}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *[A-Z]: " AND NOT line MATCHES
       "(url-not-secure|screenshot-media-url-not-secure) http://[^ ]*\\.example(/[^ ]*)?$")
      message(FATAL_ERROR "${TOOL} noted what it must not: ${line}")
    endif()
  endforeach()
endif()
