#pragma once

#include "rtl/Extended.h"

#include <string>

namespace calvaro::rtl {

// Fixed-point text of a finite value. First the value's 18 significant decimal digits,
// rounded to nearest from its exact binary value; of those at most `precision` (1 to 18)
// significant digits and at most `digits` decimals are kept, whichever keeps fewer, rounding halves
// away from zero on the 18 digits. Always `digits` decimals are written (none and no separator for
// 0), thousands are not grouped, a zero result has no minus sign. Infinities and NaN give INF, -INF
// and NAN.
std::u16string FloatToStrFixed(Extended value, int precision, int digits,
                               char16_t decimalSeparator);

} // namespace calvaro::rtl
