#include "view/common/FocusSelection.h"

#include <QFocusEvent>

namespace calvaro {

TFocusSelection::TFocusSelection(QObject& box, SelectAll selectAll)
    : QObject(&box)
    , selectAll_(selectAll) {
    box.installEventFilter(this);
}

bool TFocusSelection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        leftWithTheWindow_ =
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool returning = reason == Qt::ActiveWindowFocusReason && leftWithTheWindow_;
        leftWithTheWindow_ = false;
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !returning)
            selectAll_(*watched);
    }
    return false;
}

} // namespace calvaro
