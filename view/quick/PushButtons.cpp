#include "view/quick/PushButtons.h"

#include "view/qt/PushButtonPort.h"

namespace calvaro::quick {

void TButtonKeys::SetButton(QQuickItem* button) {
    if (button == button_ || button == nullptr)
        return;
    button_ = button;
    // The button's own signal, as a click or Space gives it.
    FollowButtonKeys(*button, [button] { QMetaObject::invokeMethod(button, "clicked"); });
    emit buttonChanged();
}

} // namespace calvaro::quick
