# Cross-builds the 32-bit Windows programs with Debian's MinGW-w64 compiler and runs what it
# builds under Debian's 32-bit Wine (wine32 of the i386 architecture). Debian's posix thread
# model is the one whose std::thread and GoogleTest work.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

find_program(CMAKE_C_COMPILER NAMES i686-w64-mingw32-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES i686-w64-mingw32-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES i686-w64-mingw32-windres REQUIRED)

# Look for libraries and headers in the MinGW tree only, for programs on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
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

# Wine runs the programs: the tests, and GoogleTest's discovery of them. Its prefix, a 32-bit
# one, lives in the build folder; no display, no debug channels, no offer to
# install Mono or Gecko.
find_program(CALVARO_WINE NAMES wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CALVARO_WINEARCH win32)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEARCH=${CALVARO_WINEARCH}
    WINEDEBUG=-all --unset=DISPLAY --unset=WAYLAND_DISPLAY WINEDLLOVERRIDES=mscoree,mshtml=
    /bin/sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CALVARO_WINE})

# - double in SSE2 registers, as on x86-64: on the x87 stack GCC 12 keeps C++ doubles at 80 bits
#   between statements, so a double just computed need not equal the same double stored
#   (long double, the 80-bit Extended, stays on the x87 whatever this says);
# - no hot and cold halves of a function: an exception thrown from the cold half of an i686
#   DWARF-unwinding build is not found by its handler and ends the program.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -fno-reorder-blocks-and-partition")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -fno-reorder-blocks-and-partition")
