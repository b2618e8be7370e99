#include "testlib/testkit/Utf8.h"

namespace calvaro::testkit::utf8 {

// Our own: the standard library's converters are deprecated or stop at the first bad byte, and
// a decoder this small is easier to check than a dependency for the test kit alone.
std::size_t SequenceAt(std::string_view bytes, char32_t& codePoint) noexcept {
    if (bytes.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t smallest = 0; // below it the form is overlong
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0; // a continuation byte, C0, C1 or F5 to FF
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

std::string_view Cut(std::string_view text, std::size_t limit) noexcept {
    if (text.size() <= limit)
        return text;
    // The sequence that the cut falls in starts at most three bytes before it.
    std::size_t start = limit;
    while (start > 0 && limit - start < 3 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    char32_t ignored = 0;
    const std::size_t length = SequenceAt(text.substr(start), ignored);
    return text.substr(0, length != 0 && start + length > limit ? start : limit);
}

} // namespace calvaro::testkit::utf8
