# The test of a program that reads no command line (suite_program's
# NO_ARGUMENTS): started with one, it ends at once with status 2 and the
# platform's refusal on stderr. It runs headless with a short time limit, so
# a program that let the argument pass would end with 124 instead.
#   cmake -DPROGRAM=path -DNAME=name -P refuses_arguments.cmake
set(argument "--fullscreen")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SUITE_HEADLESS=1 SUITE_TIME_LIMIT=5 ${PROGRAM} ${argument}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "${NAME} ${argument} ended with status ${status}, not 2:\n${err}")
endif()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" quoted "${NAME}: takes no arguments (given \"${argument}\")")
if(NOT err MATCHES "^${quoted}")
  message(FATAL_ERROR "${NAME} ${argument} did not say on stderr that it takes no arguments:\n${err}")
endif()
