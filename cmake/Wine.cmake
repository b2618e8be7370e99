# The Wine prefix that runs the cross-built programs (the toolchain file names it in the
# emulator command), made once at configure time: GoogleTest lists the tests of each program
# right after building it, and parallel first runs must not race to create the prefix.
# Its graphics driver is Wine's null driver: the in-process window tests make real windows
# without a display. Programs shown on an X server get a prefix of their own, below.
set(CALVARO_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
# The prefix of the programs shown on an X server: the end-to-end tests', the start-up
# benchmark's and scripts/run.sh's, on Wine's X11 driver, made by cmake/WinePrefix.cmake.
set(CALVARO_WINE_X11_PREFIX ${PROJECT_BINARY_DIR}/wine-x11)

# MinGW-w64 leaves a program's DWARF sections inside its image, and a PE loader loads every
# section: Wine reads them into memory at each start (their file offsets are not page-aligned),
# 3 MB for Calvaro.exe and some 20 MB for a test program, a tenth of the calculator's start-up.
# Each program keeps them in a file of its own beside it, <program>.debug, which gdb finds
# through the debug link; what ships and what the tests start is the program alone.
foreach(lang C CXX)
  list(APPEND CMAKE_${lang}_LINK_EXECUTABLE
       "${CMAKE_OBJCOPY} --only-keep-debug <TARGET> <TARGET>.debug"
       "${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=<TARGET>.debug <TARGET>")
endforeach()
find_program(CALVARO_WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH
             REQUIRED)
# The command that makes the X11 prefix, once, before the programs that use it.
set(CALVARO_MAKE_WINE_X11_PREFIX
    ${CMAKE_COMMAND} -DWINE=${CALVARO_WINE} -DWINESERVER=${CALVARO_WINESERVER}
                     -DPREFIX=${CALVARO_WINE_X11_PREFIX} -DARCH=${CALVARO_WINEARCH}
                     -P ${PROJECT_SOURCE_DIR}/cmake/WinePrefix.cmake)

function(_calvaro_wine_step what)
  # Wine's own server, which ends with the step's programs: the wait below waits for it.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CALVARO_WINE_LINGER=0
                          ${CMAKE_CROSSCOMPILING_EMULATOR} ${ARGN}
                  INPUT_FILE /dev/null TIMEOUT 300
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # Wine's programs return before the server has written the registry out.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CALVARO_WINE_PREFIX}
                          ${CALVARO_WINESERVER} --wait
                  TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Wine could not ${what} (${result}):\n${out}")
  endif()
endfunction()

if(NOT EXISTS ${CALVARO_WINE_PREFIX}/user.reg)
  message(STATUS "Creating the Wine prefix ${CALVARO_WINE_PREFIX}")
  _calvaro_wine_step("make the prefix" wineboot --init)
endif()
file(READ ${CALVARO_WINE_PREFIX}/user.reg registry)
if(NOT registry MATCHES "\"Graphics\"=\"null\"")
  _calvaro_wine_step("choose the null graphics driver"
                     reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f)
endif()
