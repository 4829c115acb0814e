# compile_rc.cmake: compiles the Windows resource script to a .res file with the MinGW windres.
# SPDX-License-Identifier: MIT
# Inputs: RC_FILE, INCLUDE_DIR (where the icon is), VERSION_DIR (where the version header is),
# RES_FILE (output).
find_program(windres x86_64-w64-mingw32-windres)
if(NOT windres)
  message(FATAL_ERROR
      "x86_64-w64-mingw32-windres not found: install binutils-mingw-w64-x86-64 (bash scripts/deps.sh)")
endif()
# windres preprocesses with the MinGW compiler by default, which only a Windows build needs;
# the host preprocessor does the same job for a script without Windows headers.
find_program(cpp cpp)
if(NOT cpp)
  message(FATAL_ERROR "cpp not found: install build-essential (bash scripts/deps.sh)")
endif()
# A .res left from an earlier run must not pass for this one.
file(REMOVE ${RES_FILE})
execute_process(
    COMMAND ${windres} --preprocessor=${cpp} --preprocessor-arg=-DRC_INVOKED
            -I ${INCLUDE_DIR} -I ${VERSION_DIR} -O res -i ${RC_FILE} -o ${RES_FILE}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${RES_FILE})
  message(FATAL_ERROR "windres could not compile ${RC_FILE} (${result})")
endif()
