# Runs the layering check on a tree with planted faults and expects exactly
# the faults listed here, each with its file and line:
#   cmake -DCHECKER=<CheckLayering.cmake> -DTREE=<src folder> -P ExpectFaults.cmake

set(expected
  "src/high/High.cpp:3: includes the Lua header lauxlib.h outside the bindings (lua/ folders), the binding layer and the script host"
  "src/low/Low.cpp:3: includes high/High.h: high is listed after low in src/CMakeLists.txt"
  "src/split/Core.h:4: includes split/top/Top.h: top is listed after core in the layer order of src/split/CMakeLists.txt"
  "src/stray/Stray.h: the folder stray is not a subsystem listed in src/CMakeLists.txt")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${CHECKER}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with planted faults:\n${out}")
endif()
string(REGEX MATCHALL "src/[^\n]*" reported "${out}")
if(NOT reported STREQUAL expected)
  list(JOIN expected "\n" expected_text)
  message(FATAL_ERROR "expected the faults\n${expected_text}\nbut the check said:\n${out}")
endif()
