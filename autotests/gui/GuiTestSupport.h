#pragma once

#include "autotests/window/WindowUnderTest.h"

#include <QStringList>
#include <Qt>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QColor;
class QComboBox;
class QImage;
class QObject;
class QQuickItem;

namespace calvaro {

// Answers every message box that the application shows during `action`, remembering its text.
QStringList AnswerMessageBoxesWhile(const std::function<void()>& action);

// The same for the Qt Quick message box of an escaped failure.
QStringList AnswerQuickMessageBoxesWhile(const std::function<void()>& action);

// The texts that a list shows for its items, a widget's or a Qt Quick one's.
QStringList ItemsOf(const QComboBox& combo);
QStringList ItemsOf(QQuickItem& combo);

// What a reader sees of a text that Qt shows in the format (a Qt::TextFormat, or a QML Text's
// textFormat, which has one more): the text once any markup is rendered.
QString RenderedText(const QString& text, int format);

// The focus reason that Qt gives for a way of the window tests.
Qt::FocusReason QtReasonOf(window::FocusWay way);

std::vector<std::u16string> Texts(const QStringList& texts);

// The key and modifiers that press a key of the window tests.
std::pair<Qt::Key, Qt::KeyboardModifiers> QtKeyOf(window::Key key);

// Presses the key on `target` as the keyboard does with `modifiers` (window::Held) held, keeps
// it down for `repeats` of its repeats (a release and a press each, both marked as repeats, as
// X11 gives them) and releases it.
void HoldKey(QObject* target, window::Key key, unsigned modifiers, int repeats);

// The pixels of an image, as the window tests compare them.
window::Picture PictureOf(const QImage& image);

// Expects the picture of a box to be framed by a flat line: its outermost ring of pixels in the
// line's colour, the ring inside it in the box's own, which a sunken frame (two shades, two
// pixels) would not leave.
void ExpectFlatOnePixelBorder(const QImage& box, const QColor& line, const QColor& inside);

} // namespace calvaro
