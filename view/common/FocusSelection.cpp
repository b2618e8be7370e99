#include "view/common/FocusSelection.h"

namespace calvaro {

void TFocusSelection::FocusOut(Qt::FocusReason reason) {
    leftWithTheWindow_ = reason == Qt::ActiveWindowFocusReason;
}

bool TFocusSelection::FocusIn(Qt::FocusReason reason) {
    const bool returning = reason == Qt::ActiveWindowFocusReason && leftWithTheWindow_;
    leftWithTheWindow_ = false;
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !returning;
}

} // namespace calvaro
