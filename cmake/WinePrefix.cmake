# Makes the Wine prefix at PREFIX once (for the word size ARCH) and waits until its server has
# written it out, so that the programs started next find it whole: a program started while
# wineboot still builds the prefix may end without a word.
if(EXISTS ${PREFIX}/user.reg)
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} WINEARCH=${ARCH} WINEDEBUG=-all
                        WINEDLLOVERRIDES=mscoree,mshtml= --unset=DISPLAY ${WINE} wineboot --init
                INPUT_FILE /dev/null TIMEOUT 240 RESULT_VARIABLE booted)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} ${WINESERVER} --wait
                TIMEOUT 60)
if(NOT booted EQUAL 0 OR NOT EXISTS ${PREFIX}/user.reg)
  message(FATAL_ERROR "wineboot could not make the prefix ${PREFIX} (${booted})")
endif()
