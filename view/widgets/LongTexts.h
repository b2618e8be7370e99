#pragma once

#include <string>

class QLineEdit;

namespace calvaro::widgets {

// The box holds an excerpt of a long text from now on (TExcerptKeeper), around its cursor,
// and keeps the whole text for the program, the keys that reach beyond the excerpt and
// assistive tools. Before the box is shown.
void KeepLongTexts(QLineEdit& box);

// The box's whole text, the same as its text() where it keeps no long text; as the program
// reads it, with no copy beyond the one it gets.
std::u16string WholeText(const QLineEdit& box);
// Likewise its whole selection.
std::u16string SelectedWholeText(const QLineEdit& box);

} // namespace calvaro::widgets
