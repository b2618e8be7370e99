#pragma once

#include <QLineEdit>

namespace calvaro {

// Writes a text the program shows: the box displays it from its first character, as a
// Windows text box does (QLineEdit would scroll to its end and hide a leading minus sign), and
// a text wider than the box is also its tool tip, so that the whole of it can be read.
void ShowText(QLineEdit& box, const QString& text);

// The whole text gets selected whenever the box gains the focus other than by a click, a
// closing pop-up or the return to its window, so that typing replaces it; a click still
// places the cursor, and a box left with its window is found again as it was.
void SelectTextOnFocus(QLineEdit& box);

// A text box with a flat border: a one-pixel line in the window's text colour instead of
// the style's sunken frame. Painted, not styled: a style sheet costs the start-up dearly.
class TFlatEdit : public QLineEdit {
public:
    explicit TFlatEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace calvaro
