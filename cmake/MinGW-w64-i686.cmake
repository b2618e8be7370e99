# Cross-builds the 32-bit Windows programs with Debian's MinGW-w64 compiler and runs what it
# builds under Debian's 32-bit Wine (wine32 of the i386 architecture).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(calvaro_triplet i686-w64-mingw32)
set(calvaro_wine_loader wine)
set(calvaro_winearch win32)

# - double in SSE2 registers, as on x86-64: on the x87 stack GCC 12 keeps C++ doubles at 80 bits
#   between statements, so a double just computed need not equal the same double stored
#   (long double, the 80-bit Extended, stays on the x87 whatever this says);
# - no hot and cold halves of a function: an exception thrown from the cold half of an i686
#   DWARF-unwinding build is not found by its handler and ends the program.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -fno-reorder-blocks-and-partition")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -fno-reorder-blocks-and-partition")
include(${CMAKE_CURRENT_LIST_DIR}/MinGW-w64.cmake)
