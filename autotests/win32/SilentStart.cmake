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
# A program that ends with exit code 0 having written nothing has lost its Wine server: it
# is run once more, and fails saying it did not run if it does so again.
execute_process(COMMAND /bin/sh ${WINE_RUN} /bin/true Gone.exe
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 125 OR NOT err MATCHES "Gone.exe ended with exit code 0 before writing anything, its Wine server gone; running it once more"
   OR NOT err MATCHES "Gone.exe ended with exit code 0 before writing anything: it did not run")
  message(FATAL_ERROR "a run that did not happen passed (exit code ${code}): ${err}")
endif()
set(marker ${CMAKE_CURRENT_BINARY_DIR}/silent-start-once)
file(REMOVE ${marker})
execute_process(COMMAND /bin/sh ${WINE_RUN} /bin/sh -c "[ -e '${marker}' ] && echo ran || touch '${marker}'"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE ${marker})
if(NOT code EQUAL 0 OR NOT out STREQUAL "ran\n" OR NOT err MATCHES "running it once more")
  message(FATAL_ERROR "the second run did not stand (${code}): '${out}' '${err}'")
endif()
