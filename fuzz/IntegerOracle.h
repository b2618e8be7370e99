#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calvaro::fuzz {

// The strict integer syntax read character by character, written for checking and not for
// speed: spaces, one optional sign, then decimal digits, or $, x, X, 0x or 0X and
// hexadecimal digits; nothing after. No value when the text is not a 32-bit integer.
std::optional<std::int32_t> ExpectedInteger(std::u16string_view text);

// The message of a text that is not an integer.
std::u16string ExpectedIntegerMessage(std::u16string_view text);

// Decimal digits of a 32-bit integer, a minus sign in front of a negative one.
std::u16string ExpectedIntegerText(std::int32_t value);

} // namespace calvaro::fuzz
