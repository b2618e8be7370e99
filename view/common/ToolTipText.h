#pragma once

#include <QString>

namespace calvaro {

// The tool tip that shows a text the program writes: the text as it is, never taken for
// markup (Qt renders a tool tip as rich text when it looks like some, loading the pictures it
// names), and cut after its first characters with a note of how many are left out, so that
// the tip stays readable on a screen. The result is markup that Qt's tool tips, the widgets'
// and Qt Quick's alike, render as exactly that text.
QString ToolTipText(const QString& text);

} // namespace calvaro
