#pragma once

#include <QString>

namespace calvaro {

// A text that the user typed or pasted into a text box, with each control character
// (U+0000 to U+001F and U+007F) replaced by its picture (U+2400 to U+241F and U+2421): a
// single-line box would show a pasted line break as nothing or as a blank, and the message
// that quotes the text would be baffling. No number holds one, so no result changes.
QString WithControlPictures(QString text);

} // namespace calvaro
