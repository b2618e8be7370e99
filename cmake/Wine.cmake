# The Wine prefix that runs the cross-built programs (the toolchain file names it in the
# emulator command), made once at configure time: GoogleTest lists the tests of each program
# right after building it, and parallel first runs must not race to create the prefix.
set(CALVARO_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
if(NOT EXISTS ${CALVARO_WINE_PREFIX}/system.reg)
  message(STATUS "Creating the Wine prefix ${CALVARO_WINE_PREFIX}")
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                  INPUT_FILE /dev/null TIMEOUT 300
                  RESULT_VARIABLE booted OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # wineboot returns before the server has written the registry out.
  find_program(CALVARO_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine
               NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CALVARO_WINE_PREFIX}
                          ${CALVARO_WINESERVER} --wait
                  TIMEOUT 60)
  if(NOT booted EQUAL 0 OR NOT EXISTS ${CALVARO_WINE_PREFIX}/system.reg)
    message(FATAL_ERROR "wineboot could not make the prefix (${booted}):\n${out}")
  endif()
endif()
