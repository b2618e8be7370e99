# The emulator says when a program ended before writing anything, and keeps its exit code:
# a program that Wine could not start must not look like a test that failed for no reason.
execute_process(COMMAND /bin/sh ${WINE_RUN} /bin/false Silent.exe
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT err MATCHES "Silent.exe ended with exit code 1 before writing anything")
  message(FATAL_ERROR "silent end not reported (exit code ${code}): ${err}")
endif()
# A program that speaks, or succeeds, is passed on unchanged.
execute_process(COMMAND /bin/sh ${WINE_RUN} /bin/sh -c "echo said; exit 3"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 3 OR NOT out STREQUAL "said\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "output or exit code changed (${code}): '${out}' '${err}'")
endif()
