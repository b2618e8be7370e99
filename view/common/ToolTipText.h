#pragma once

#include <QString>

namespace calvaro {

// The tool tip that shows a text too wide for its box: the text itself, or, for a very long
// one, its start and its end around a note of how many characters are left out, so that a
// pasted megabyte gives a tip that can still be read. Shown as plain text by every view.
QString ToolTipText(const QString& text);

} // namespace calvaro
