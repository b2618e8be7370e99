/*
 * Turns raw fuzz bytes into UTF-16 test text and, when two answers differ, prints both and ends
 * the process. Disagree passes the input and both answers through Show, so the report stays plain
 * ASCII even for control characters and unpaired surrogates. Nothing is kept between calls, so the
 * same bytes give the same text in every run.
 */
#include "fuzz/FuzzText.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace calvaro::fuzz {

namespace {

constexpr char16_t kLookAlikes[] = {
    // blanks that are not the space
    u'\t', u'\n', u'\r', u'\0', u'\x0B', u'\x0C', u'\u00A0', u'\u2007', u'\u3000', u'\uFEFF',
    // digits of other scripts and widths
    u'\uFF10', u'\uFF11', u'\uFF19', u'\u0660', u'\u0669', u'\u06F5', u'\u0966', u'\u00B2',
    // signs and prefixes that are not ours
    u'\u2212', u'\uFF0B', u'\uFF0D', u'\u2013', u'\uFF04', u'\uFF58', u'\u00D7',
    // low byte equal to an accepted character
    u'\u0120', u'\u0130', u'\u0131', u'\u0139', u'\u012B', u'\u012D', u'\u0124', u'\u0178',
    u'\u0158', u'\u0141', u'\u0166', u'\u3030', u'\uFF30',
    // direction marks and overrides
    u'\u200E', u'\u200F', u'\u202E', u'\u061C', u'\u2066',
    // unpaired surrogates
    char16_t{0xD800}, char16_t{0xDBFF}, char16_t{0xDC00}, char16_t{0xDFFF}};

} // namespace

std::u16string DecodeText(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
        } else if (b < 0xFF) {
            // The table is shorter than the 127 byte values that land here, so the index wraps:
            // 0x80 gives the tab, and so does 0xAF, 47 entries later.
            text += kLookAlikes[(b - 0x80u) % std::size(kLookAlikes)];
        } else if (i + 2 < size) {
            // FF 30 01 gives U+0130. With fewer than two bytes left, the 0xFF adds nothing and a
            // byte after it is decoded by itself.
            text += static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8));
            i += 2;
        }
    }
    return text;
}

std::string Show(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            // Six characters and the terminating zero fit, since a char16_t never needs more than
            // four hex digits.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

void Disagree(std::string_view what, std::u16string_view input, std::u16string_view expected,
              std::u16string_view actual) {
    std::fprintf(stderr,
                 "\n*** %.*s disagrees with the rules\n  input:    \"%s\"\n  expected: \"%s\"\n"
                 "  actual:   \"%s\"\n",
                 static_cast<int>(what.size()), what.data(), Show(input).c_str(),
                 Show(expected).c_str(), Show(actual).c_str());
    std::abort();
}

} // namespace calvaro::fuzz
