/*
 * Filters a box's focus events and calls the view's two functions, remembering between a loss and
 * the next gain whether the window took the focus away.
 */
#include "view/common/FocusSelection.h"

#include <QFocusEvent>

namespace calvaro {

TFocusSelection::TFocusSelection(QObject& box, SelectAll selectAll, ShowFromStart showFromStart)
    : QObject(&box)
    , selectAll_(selectAll)
    , showFromStart_(showFromStart) {
    box.installEventFilter(this);
}

bool TFocusSelection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        leftWithTheWindow_ = reason == Qt::ActiveWindowFocusReason;
        if (!leftWithTheWindow_ && reason != Qt::PopupFocusReason)
            showFromStart_(*watched);
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Both halves count: a window's activation that gives the box its first focus has no
        // earlier leaving to return from, so the text is selected.
        const bool returning = reason == Qt::ActiveWindowFocusReason && leftWithTheWindow_;
        leftWithTheWindow_ = false;
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !returning)
            selectAll_(*watched);
    }
    // The box still handles the event itself.
    return false;
}

} // namespace calvaro
