# The MinGW-w64 cross build, whatever its processor: the toolchain file (MinGW-w64-i686.cmake)
# sets CMAKE_SYSTEM_PROCESSOR, the compiler triplet and the Wine loader, then includes this one.
# Debian's posix thread model is the one whose std::thread and GoogleTest work.
set(CMAKE_SYSTEM_NAME Windows)

find_program(CMAKE_C_COMPILER NAMES ${calvaro_triplet}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${calvaro_triplet}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${calvaro_triplet}-windres REQUIRED)

# Look for libraries and headers in the MinGW tree only, for programs on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${calvaro_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread linked in: the programs run without DLLs beside them.
# The oldest Windows they start on is Windows 10, version 1607: they size their windows and
# fonts for the window's own dpi (GetDpiForWindow, AdjustWindowRectExForDpi and the rest),
# which came with it. The header names 10.0 (it has no room for the version), as the
# manifest's supportedOS does; Windows refuses to start a program whose header names a newer
# system than itself, rather than fail on a missing function.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -Wl,--major-os-version,10,--minor-os-version,0,--major-subsystem-version,10,--minor-subsystem-version,0")

# Wine runs the programs: the tests, and GoogleTest's discovery of them. Its prefix lives in
# the build folder, of the build's own word size; no display, no debug channels, no offer to
# install Mono or Gecko.
find_program(CALVARO_WINE NAMES ${calvaro_wine_loader} PATHS /usr/lib/wine
             NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CALVARO_WINEARCH ${calvaro_winearch})
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEARCH=${calvaro_winearch}
    WINEDEBUG=-all --unset=DISPLAY --unset=WAYLAND_DISPLAY WINEDLLOVERRIDES=mscoree,mshtml=
    /bin/sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CALVARO_WINE})
