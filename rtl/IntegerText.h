#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calvaro::rtl {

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

// Decimal digits, a minus sign for negative numbers, no grouping, no leading zeros.
std::u16string IntToStr(std::int32_t value);

} // namespace calvaro::rtl
