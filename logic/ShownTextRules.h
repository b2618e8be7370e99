#pragma once

#include <string>

namespace calvaro {

// How every view's text boxes show a text, written once for all of them.

// A text that the user typed or pasted into a text box, with each control character
// (U+0000 to U+001F and U+007F) replaced by its picture (U+2400 to U+241F and U+2421): a
// single-line box would show a pasted line break as nothing or as a blank, and the message
// that quotes the text would be baffling. No number holds one, so no result changes.
std::u16string WithControlPictures(std::u16string text);

// The tool tip that shows a text too wide for its box: the text itself, or, for a very long
// one, its start and its end around a note of how many characters are left out, so that a
// pasted megabyte gives a tip that can still be read. Shown as plain text by every view.
std::u16string ToolTipText(const std::u16string& text);

} // namespace calvaro
