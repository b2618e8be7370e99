#include "logic/ShownTextRules.h"

#include <algorithm>

namespace calvaro {

namespace {

// Some five lines of a tool tip; the end is kept because a message names its reason last.
constexpr std::size_t kHead = 240;
constexpr std::size_t kTail = 80;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string WithControlPictures(std::u16string text) {
    for (char16_t& c : text) {
        if (c < 0x20)
            c = static_cast<char16_t>(0x2400 + c);
        else if (c == 0x7F)
            c = u'\u2421';
    }
    return text;
}

std::u16string ToolTipText(const std::u16string& text) {
    if (text.size() <= kHead + kTail)
        return text;
    // A cut never splits a character written as two code units.
    std::size_t head = kHead;
    if (IsHighSurrogate(text[head - 1]))
        --head;
    std::size_t tail = text.size() - kTail;
    if (IsLowSurrogate(text[tail]))
        ++tail;
    // Characters, not code units: a pair of surrogates is one.
    const auto begin = text.begin() + static_cast<std::ptrdiff_t>(head);
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(tail);
    const auto pairs = std::count_if(begin + 1, end, [&](const char16_t& c) {
        return IsLowSurrogate(c) && IsHighSurrogate(*(&c - 1));
    });
    const auto left =
        std::to_string(static_cast<std::size_t>(end - begin) - static_cast<std::size_t>(pairs));
    return text.substr(0, head) + u" \u2026 (" + std::u16string(left.begin(), left.end()) +
           u" more characters) \u2026 " + text.substr(tail);
}

} // namespace calvaro
