/*
 * Converts text between UTF-16 and UTF-8 and cuts UTF-8 at a byte limit without splitting a
 * character. Decoding and cutting both rest on Utf8SequenceAt, which alone decides what is well
 * formed and reports a length of 0 otherwise. Encoding pairs the surrogates first and hands whole
 * code points to AppendUtf8. Malformed input never stops a conversion: it turns into U+FFFD and
 * the loop moves on.
 */
#include "rtl/Utf.h"

#include <cstdint>

namespace calvaro::rtl {

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

} // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra increment below skips the low half, which would otherwise be read
            // again as unpaired.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and four-byte sequences yield two.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = Utf8SequenceAt(text.substr(i), cp);
        // Only one byte is skipped, so decoding resumes at the next possible lead; a cut E2 82 at
        // the end gives two U+FFFD.
        if (length == 0) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& codePoint) noexcept {
    if (bytes.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // The lead's top bits give the length; a continuation byte, 80 to BF, matches no case and gets
    // 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || bytes.size() < length)
        return 0;
    char32_t cp = length == 1   ? lead
                  : length == 2 ? (lead & 0x1Fu)
                  : length == 3 ? (lead & 0x0Fu)
                                : (lead & 0x07u);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are malformed too.
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is indexed by length: C0 AF decodes to 0x2F, below 0x80, and is refused.
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    codePoint = cp;
    return length;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t limit) noexcept {
    if (text.size() <= limit)
        return text;
    // The sequence that the limit falls in starts at most three bytes before it.
    std::size_t start = limit;
    // text[start] is in range because the text is longer than the limit here.
    while (start > 0 && limit - start < 3 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    char32_t ignored = 0;
    const std::size_t length = Utf8SequenceAt(text.substr(start), ignored);
    // With bytes 61 E2 82 AC and limit 3, start walks back to 1; 1 + 3 passes the limit, so only
    // 61 is kept. Where no well-formed sequence crosses the limit, the cut is at the limit itself.
    return text.substr(0, length != 0 && start + length > limit ? start : limit);
}

} // namespace calvaro::rtl
