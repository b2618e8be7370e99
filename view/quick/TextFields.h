#pragma once

#include <QString>

class QQuickItem;

namespace calvaro::quick {

// Writes a text the program shows into a QML text field: the field displays it from its first
// character (a TextInput would move the cursor, and the view, to its end and hide a leading
// minus sign), and a text wider than the field is also its tool tip, so that the whole of it
// can be read.
void ShowText(QQuickItem& field, const QString& text);

// The field selects its whole text as it gains the focus, when the focus rule says so.
void SelectTextOnFocus(QQuickItem& field);

} // namespace calvaro::quick
