#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace calvaro::fuzz {

// Fuzz bytes to UTF-16. ASCII bytes stay themselves, so that seeds are plain text. Bytes
// 0x80 to 0xFE stand for code units that look like the ones the rules accept without being
// them: other blanks, digits and signs of other scripts, code units whose low byte is an
// accepted character, direction marks, unpaired surrogates. 0xFF takes the next two bytes
// as one raw code unit, little end first.
std::u16string DecodeText(const std::uint8_t* data, std::size_t size);

// A text for a failure report: printable ASCII as it is, everything else as \uXXXX.
std::string Show(std::u16string_view text);

// Prints what went wrong with both answers and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Disagree(std::string_view what, std::u16string_view input,
                           std::u16string_view expected, std::u16string_view actual);

} // namespace calvaro::fuzz
