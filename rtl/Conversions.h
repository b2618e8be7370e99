#pragma once

#include "rtl/Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// The strict text-to-integer conversion. The whole text must be, in this order: any number
// of spaces (U+0020 only), at most one sign, then either decimal digits whose signed value
// lies in the 32-bit range, or a hexadecimal prefix ($, x, X, 0x, 0X) and hexadecimal digits
// whose value fits in 32 bits (leading zeros do not count), read as a two's-complement
// pattern and negated, wrapping, after a minus sign. Nothing may follow the last digit.
// Any other text raises EConvertError with the message ''<text>'' is not a valid integer
// value, the text exactly as given.
std::int32_t StrToInt(std::u16string_view text);

// As StrToInt, reporting failure instead of raising; `value` is left alone on failure.
bool TryStrToInt(std::u16string_view text, std::int32_t& value) noexcept;

// A text read as an extended-precision number, rounded to nearest. Accepted: any number of
// leading spaces (U+0020), at most one sign, decimal digits with at most one decimal
// separator (the one DecimalSeparator() gives) and at least one digit, then optionally an
// exponent: e or E, at most one sign, one or more digits. Nothing may follow, not even a
// space; no hexadecimal, no infinity or NaN. A value beyond the range of Extended, too
// large or too small, fails. Reports failure instead of raising; `value` is left alone then.
bool TryStrToFloat(std::u16string_view text, Extended& value) noexcept;

// Decimal digits, a minus sign for negative numbers, no grouping, no leading zeros.
std::u16string IntToStr(std::int32_t value);

// Fixed-point text of a finite value. First the value's 18 significant decimal digits,
// rounded to nearest from its exact binary value; of those at most `precision` (1 to 18)
// significant digits and at most `digits` decimals are kept, whichever keeps fewer, rounding halves
// away from zero on the 18 digits. Always `digits` decimals are written (none and no separator for
// 0), thousands are not grouped, a zero result has no minus sign. Infinities and NaN give INF, -INF
// and NAN.
std::u16string FloatToStrFixed(Extended value, int precision, int digits,
                               char16_t decimalSeparator);

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), read once on first
// use without touching the program's C locale; a full stop where none is set.
char16_t DecimalSeparator() noexcept;
// Overrides the separator that DecimalSeparator() gives; 0 returns to the locale's.
void SetDecimalSeparator(char16_t separator) noexcept;
// The decimal separator of the named locale ("" is the user's); a full stop when the locale
// is not installed or its separator is not a single UTF-16 code unit.
char16_t LocaleDecimalSeparator(const char* localeName) noexcept;

} // namespace rtl
