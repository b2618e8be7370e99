#pragma once

#include <limits>

namespace calvaro::rtl {

// Extended precision: the 80-bit x87 format, a 64-bit significand rounded to nearest.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format (64-bit significand): GCC or Clang on "
              "x86 or x86-64 (MinGW-w64 on Windows). Where long double is the 64-bit double "
              "(MSVC, ARM64) quotients need a software 80-bit type in its place");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);

} // namespace calvaro::rtl
