#pragma once

#include <QLineEdit>

namespace calvaro::widgets {

// A text box with a flat border: a one-pixel line in the window's text colour instead of
// the style's sunken frame. Painted, not styled: a style sheet costs the start-up dearly.
class TFlatEdit : public QLineEdit {
public:
    explicit TFlatEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace calvaro::widgets
