# Runs the rule table generator on a rule file with a fault: it must fail,
# name the file and the line, and write no table.
file(REMOVE ${OUT})
execute_process(COMMAND ${GEN} ${OUT} ${BAD} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the generator accepted a faulty rule file")
endif()
if(NOT err MATCHES "bad-rules\\.txt:5: error: ")
  message(FATAL_ERROR "no file and line in the message: ${err}")
endif()
if(EXISTS ${OUT})
  message(FATAL_ERROR "the generator wrote a table from a faulty rule file")
endif()
message(STATUS "rejected as expected: ${err}")
