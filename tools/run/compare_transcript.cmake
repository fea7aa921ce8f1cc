# Runs zbx-run on SCRIPT with --appdir WORKDIR and compares its transcript with EXPECTED
# (WORKDIR written as @WORKDIR@ there).
# With CONFIG, the settings start afresh in that directory, filled from SETTINGS (lines
# "SECTION KEY VALUE") through SETTINGS_TOOL.
set(config_args)
if(CONFIG)
  file(REMOVE_RECURSE ${CONFIG})
  file(MAKE_DIRECTORY ${CONFIG})
  file(STRINGS ${SETTINGS} lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    separate_arguments(words UNIX_COMMAND "${line}")
    execute_process(COMMAND ${SETTINGS_TOOL} --config ${CONFIG} set ${words} RESULT_VARIABLE src)
    if(NOT src EQUAL 0)
      message(FATAL_ERROR "cannot set ${line}")
    endif()
  endforeach()
  set(config_args --config ${CONFIG})
endif()
execute_process(COMMAND ${RUNNER} --appdir ${WORKDIR} ${config_args} ${SCRIPT}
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
