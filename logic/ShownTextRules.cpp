#include "logic/ShownTextRules.h"

#include "rtl/Utf.h"

#include <algorithm>

namespace calvaro {

namespace {

// Some five lines of a tool tip; the end is kept because a message names its reason last.
constexpr std::size_t kHead = 240;
constexpr std::size_t kTail = 80;

using rtl::IsHighSurrogate;
using rtl::IsLowSurrogate;

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool IsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::u16string SingleLineText(std::u16string text) {
    text.erase(std::find_if(text.begin(), text.end(), IsLineBreak), text.end());
    std::replace_if(text.begin(), text.end(), IsControl, kControlMark);
    return text;
}

EditedText AfterEdit(const std::u16string& before, std::u16string after, std::size_t cursor) {
    cursor = std::min(cursor, after.size());
    if (std::none_of(after.begin(), after.end(), IsControl))
        return {std::move(after), cursor};
    // What came in ends at the cursor; what follows it is the rest of the text before. The
    // cursor tells apart edits that a comparison alone could not ("x" before "x\nx").
    std::size_t tail = after.size() - cursor;
    if (tail > before.size() ||
        !std::equal(after.end() - static_cast<std::ptrdiff_t>(tail), after.end(),
                    before.end() - static_cast<std::ptrdiff_t>(tail))) {
        tail = 0; // no edit of the kind: all of it came in
        cursor = after.size();
    }
    const std::size_t most = std::min(cursor, before.size() - tail);
    const std::size_t head = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(most),
                      after.begin())
            .first -
        before.begin());
    // Only what came in is cut at its line break; a control character in the rest (a text
    // the program wrote) shows as a mark.
    std::u16string text = after.substr(0, head) + SingleLineText(after.substr(head, cursor - head));
    const std::size_t at = text.size();
    text += after.substr(cursor);
    std::replace_if(text.begin(), text.end(), IsControl, kControlMark);
    return {std::move(text), at};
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
