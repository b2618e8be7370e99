#pragma once

#include <QLineEdit>

namespace calvaro::widgets {

// Writes a text the program shows: the box displays it from its first character, as a
// Windows text box does (QLineEdit would scroll to its end and hide a leading minus sign), and
// a text wider than the box is also its tool tip, so that the whole of it can be read.
void ShowText(QLineEdit& box, const QString& text);

// Writes the excerpt of a long text that the box holds (KeepLongTexts), as the program's.
void ShowExcerpt(QLineEdit& box, const QString& text, int cursor, int anchor);

// The whole text gets selected whenever the box gains the focus other than by a click, a
// closing pop-up or the return to its window, so that typing replaces it; a click still
// places the cursor, and a box left with its window is found again as it was.
void SelectTextOnFocus(QLineEdit& box);

// What the user types or pastes, or an assistive tool sets, is kept by the rule of every
// view's boxes (AfterEdit): up to its first line break, its other control characters marked.
// A text that the program writes (ShowText) is shown as it is.
void KeepSingleLineEdits(QLineEdit& box);

} // namespace calvaro::widgets
