#pragma once

#include <cstddef>
#include <string_view>

namespace calvaro::testkit::utf8 {

// What a test's process writes is bytes, UTF-8 only most of the time; the reports that
// declare UTF-8 take it through these.

// The length of the well-formed UTF-8 sequence at the front of the bytes, and its code point;
// 0 when they start with none (a stray continuation byte, a cut or overlong sequence, a
// surrogate, beyond U+10FFFF) or are empty.
std::size_t SequenceAt(std::string_view bytes, char32_t& codePoint) noexcept;

// The longest front of the text of at most `limit` bytes that ends inside no well-formed
// sequence.
std::string_view Cut(std::string_view text, std::size_t limit) noexcept;

} // namespace calvaro::testkit::utf8
