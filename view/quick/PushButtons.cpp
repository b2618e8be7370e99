/*
 * Turns the presses that FollowButtonKeys reports into a signal.
 */
#include "view/quick/PushButtons.h"

#include "view/qt/PushButtonPort.h"

namespace calvaro::quick {

void TButtonKeys::SetButton(QQuickItem* button) {
    if (button == button_ || button == nullptr)
        return;
    button_ = button;
    // The guarded pointer turns null if this object goes first.
    FollowButtonKeys(*button, [watcher = QPointer<TButtonKeys>(this)] {
        if (watcher != nullptr)
            emit watcher->pressed();
    });
    emit buttonChanged();
}

} // namespace calvaro::quick
