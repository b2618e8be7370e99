#include "view/quick/PushButtons.h"

#include "view/common/EnterPress.h"

namespace calvaro::quick {

void TPressOnEnter::SetButton(QQuickItem* button) {
    if (button == button_ || button == nullptr)
        return;
    button_ = button;
    PressOnEnter(*button, [watcher = QPointer<TPressOnEnter>(this)] {
        if (watcher != nullptr)
            emit watcher->pressed();
    });
    emit buttonChanged();
}

} // namespace calvaro::quick
