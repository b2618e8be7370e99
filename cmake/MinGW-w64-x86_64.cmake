# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compiler (the posix thread model,
# which std::thread and GoogleTest need) and runs what it builds under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${triplet}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${triplet}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${triplet}-windres REQUIRED)

# Look for libraries and headers in the MinGW tree only, for programs on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread linked in: the programs run without DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the programs: the tests, and GoogleTest's discovery of them. Its prefix lives in
# the build folder; no display, no debug channels, no offer to install Mono or Gecko.
find_program(CALVARO_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    --unset=DISPLAY --unset=WAYLAND_DISPLAY WINEDLLOVERRIDES=mscoree,mshtml=
    ${CALVARO_WINE})
