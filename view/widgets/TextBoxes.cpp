#include "view/widgets/TextBoxes.h"

#include "view/common/FocusSelection.h"

#include <QFocusEvent>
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
            selection_.FocusOut(reason());
        } else if (event->type() == QEvent::FocusIn && selection_.FocusIn(reason())) {
            // Selected from the end back to the start: the cursor, and with it the view, stays
            // on the first character.
            auto* box = static_cast<QLineEdit*>(watched);
            const int length = static_cast<int>(box->text().size());
            box->setSelection(length, -length);
        }
        return false;
    }

private:
    TFocusSelection selection_;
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

} // namespace calvaro
