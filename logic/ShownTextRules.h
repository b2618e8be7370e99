#pragma once

#include <string>

namespace calvaro {

// How every view's text boxes show a text, written once for all of them.

// The mark a box shows in place of a control character: the currency sign of Latin-1, which
// every font of every window draws (Tahoma has none of the control pictures U+2400 to U+2421,
// so they showed as empty boxes), and which no number holds.
inline constexpr char16_t kControlMark = u'\u00A4';

// A text that reaches a single-line box from the user or another program (typed, pasted, set
// by an assistive tool), as the box keeps it: up to its first line break, as a single-line box
// of Windows takes a paste (a copied cell is "12" and a line break), and each other control
// character (U+0000 to U+001F, U+007F) as kControlMark, so that the box and the message that
// quotes the text show it rather than nothing or a blank. No number holds one.
std::u16string SingleLineText(std::u16string text);

// A box's text after an edit, by the rule of SingleLineText for what the edit brought in:
// `before` is the text as it was, `after` as the edit left it with the cursor at `cursor`, at
// the end of what came in (what came in replaced a part of `before`, the whole at most).
struct EditedText {
    std::u16string text;
    std::size_t cursor;
    friend bool operator==(const EditedText&, const EditedText&) = default;
};
EditedText AfterEdit(const std::u16string& before, std::u16string after, std::size_t cursor);

// The tool tip that shows a text too wide for its box: the text itself, or, for a very long
// one, its start and its end around a note of how many characters are left out, so that a
// pasted megabyte gives a tip that can still be read. Shown as plain text by every view.
std::u16string ToolTipText(const std::u16string& text);

} // namespace calvaro
