#pragma once

#include <QStringList>
#include <functional>

class QColor;
class QComboBox;
class QImage;

namespace calvaro {

// Answers every message box that the application shows during `action`, remembering its text.
QStringList AnswerMessageBoxesWhile(const std::function<void()>& action);

QStringList ItemsOf(const QComboBox& combo);

// Expects the picture of a box to be framed by a flat line: its outermost ring of pixels in the
// line's colour, the ring inside it in the box's own, which a sunken frame (two shades, two
// pixels) would not leave.
void ExpectFlatOnePixelBorder(const QImage& box, const QColor& line, const QColor& inside);

} // namespace calvaro
