#include "view/widgets/TextBoxes.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace calvaro {

namespace {

// QLineEdit keeps this margin between its contents rectangle and the text on either side.
constexpr int kLineEditHorizontalMargin = 2;

// Whether the box shows the whole of text at once, by QLineEdit's own measure: the text
// plus its one-pixel cursor within the contents rectangle less the margins.
bool Fits(const QLineEdit& box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box) - box.textMargins();
    const int room = contents.width() - 2 * kLineEditHorizontalMargin;
    return box.fontMetrics().horizontalAdvance(text) + 1 <= room;
}

class SelectOnFocusFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto reason = [event] { return static_cast<QFocusEvent*>(event)->reason(); };
        if (event->type() == QEvent::FocusOut) {
            // The box that had the focus when the window was left gets it back, as it was.
            leftWithTheWindow_ = reason() == Qt::ActiveWindowFocusReason;
        } else if (event->type() == QEvent::FocusIn) {
            const bool returning = reason() == Qt::ActiveWindowFocusReason && leftWithTheWindow_;
            leftWithTheWindow_ = false;
            if (reason() != Qt::MouseFocusReason && reason() != Qt::PopupFocusReason &&
                !returning) {
                // Selected from the end back to the start: the cursor, and with it the view,
                // stays on the first character.
                auto* box = static_cast<QLineEdit*>(watched);
                const int length = static_cast<int>(box->text().size());
                box->setSelection(length, -length);
            }
        }
        return false;
    }

private:
    bool leftWithTheWindow_ = false;
};

} // namespace

void ShowText(QLineEdit& box, const QString& text) {
    box.setText(text);
    box.setCursorPosition(0);
    box.setToolTip(Fits(box, text) ? QString() : text);
}

void SelectTextOnFocus(QLineEdit& box) {
    box.installEventFilter(new SelectOnFocusFilter(&box));
}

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

} // namespace calvaro
