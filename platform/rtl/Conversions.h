#pragma once

#include "rtl/Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// The strict text-to-integer conversion: leading spaces, at most one sign, then decimal
// digits in range or a hexadecimal prefix ($, x, X, 0x, 0X) and at most 32 bits of digits,
// read as two's complement; nothing after the last digit. Any other text raises
// EConvertError with the message ''<text>'' is not a valid integer value.
std::int32_t StrToInt(std::u16string_view text);

// As StrToInt, reporting failure instead of raising.
bool TryStrToInt(std::u16string_view text, std::int32_t& value) noexcept;

// A text read as an extended-precision number; reports failure instead of raising.
bool TryStrToFloat(std::u16string_view text, Extended& value) noexcept;

// Decimal digits, a minus sign for negative numbers, no grouping, no leading zeros.
std::u16string IntToStr(std::int32_t value);

// Fixed-point text: the value's first 18 significant digits, then at most `precision`
// significant digits and at most `digits` decimals, halves away from zero; always
// `digits` decimals written; no minus sign on a zero result.
std::u16string FloatToStrFixed(Extended value, int precision, int digits,
                               char16_t decimalSeparator);

// The decimal separator of the user's locale, a full stop where none is set.
// Read once, on first use.
char16_t DecimalSeparator() noexcept;
// Replaces the separator that DecimalSeparator() gives (used by tests).
void SetDecimalSeparator(char16_t separator) noexcept;

} // namespace rtl
