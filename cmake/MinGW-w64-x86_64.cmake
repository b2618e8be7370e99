# Cross-builds 64-bit Windows programs with Debian's MinGW-w64 compiler and runs what it
# builds under Debian's 64-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(calvaro_triplet x86_64-w64-mingw32)
set(calvaro_wine_loader wine64)
set(calvaro_winearch win64)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW-w64.cmake)
