#include "view/quick/PushButtons.h"

#include "view/common/EnterPress.h"

namespace calvaro::quick {

void TPressOnEnter::SetButton(QQuickItem* button) {
    if (button == button_ || button == nullptr)
        return;
    button_ = button;
    // The button's own signal, as a click or Space gives it.
    PressOnEnter(*button, [button] { QMetaObject::invokeMethod(button, "clicked"); });
    emit buttonChanged();
}

} // namespace calvaro::quick
