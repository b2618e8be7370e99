#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calvaro::rtl {

// The two halves of a character that UTF-16 writes as two code units.
constexpr bool IsHighSurrogate(char16_t c) noexcept {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) noexcept {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The length of the well-formed UTF-8 sequence at the front of the bytes, and its code point;
// 0 when they start with none (a stray continuation byte, a cut or overlong sequence, a
// surrogate, beyond U+10FFFF) or are empty.
std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& codePoint) noexcept;
// The longest front of the text of at most `limit` bytes that ends inside no well-formed
// sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t limit) noexcept;

} // namespace calvaro::rtl
