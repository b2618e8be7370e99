#pragma once

#include "rtl/Extended.h"

#include <string_view>

namespace calvaro::rtl {

// A text read as an extended-precision number, rounded to nearest. Accepted: any number of
// leading spaces (U+0020), at most one sign, decimal digits with at most one decimal
// separator (the one DecimalSeparator() gives) and at least one digit, then optionally an
// exponent: e or E, at most one sign, one or more digits. Nothing may follow, not even a
// space; no hexadecimal, no infinity or NaN. A value beyond the range of Extended, too
// large or too small, fails. Reports failure instead of raising; `value` is left alone then.
bool TryStrToFloat(std::u16string_view text, Extended& value) noexcept;

} // namespace calvaro::rtl
