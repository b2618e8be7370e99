#include "view/widgets/FlatEdit.h"

#include <QPainter>

namespace calvaro::widgets {

TFlatEdit::TFlatEdit(QWidget* parent)
    : QLineEdit(parent) {
    setFrame(false);
    // The text keeps clear of the line.
    setTextMargins(1, 1, 1, 1);
}

void TFlatEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace calvaro::widgets
