/*
 * Intercepts a button's key presses and releases, reduces each to a KeyPress and lets
 * OnButtonKey() choose the action. Native passes the event on to the button; any other action
 * consumes it, and Press also runs the callback, on the key's way down only.
 */
#include "view/qt/PushButtonPort.h"

#include "view/rules/ButtonKeys.h"

#include <QKeyEvent>

namespace calvaro {

namespace {

// The result does not tell a press from a release, so the filter checks the event type itself.
KeyPress PressOf(const QKeyEvent& key) {
    ButtonKey which = ButtonKey::Other;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        which = ButtonKey::Enter;
    else if (key.key() == Qt::Key_Space)
        which = ButtonKey::Space;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return {which, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier), key.isAutoRepeat()};
}

class TButtonKeysFilter : public QObject {
public:
    TButtonKeysFilter(QObject& button, std::function<void()> press)
        : QObject(&button)
        , press_(std::move(press)) {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const KeyPress press = PressOf(*static_cast<QKeyEvent*>(event));
        const ButtonAction action = OnButtonKey(press);
        if (action == ButtonAction::Native)
            return false;
        // The release of a key the rule took goes with it.
        if (action == ButtonAction::Press && event->type() == QEvent::KeyPress)
            press_();
        return true;
    }

private:
    const std::function<void()> press_;
};

} // namespace

// `press` must not be empty, as it is called unchecked. A second call for the same button adds
// another filter, which Qt runs before the earlier one.
void FollowButtonKeys(QObject& button, std::function<void()> press) {
    new TButtonKeysFilter(button, std::move(press));
}

} // namespace calvaro
