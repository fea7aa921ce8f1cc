# Runs zbx-run on SCRIPT with --appdir WORKDIR and compares its transcript with EXPECTED
# (WORKDIR written as @WORKDIR@ there).
execute_process(COMMAND ${RUNNER} --appdir ${WORKDIR} ${SCRIPT}
  OUTPUT_VARIABLE out RESULT_VARIABLE rc WORKING_DIRECTORY ${WORKDIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zbx-run failed (${rc}):\n${out}")
endif()
string(REPLACE "${WORKDIR}" "@WORKDIR@" out "${out}")
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.transcript "${out}")
  message(FATAL_ERROR "transcript differs from ${EXPECTED}; got (also in actual.transcript):\n${out}")
endif()
