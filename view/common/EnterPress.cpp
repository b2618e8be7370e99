/*
 * An event filter on the button turns a key press of Enter into a call of the stored function.
 */
#include "view/common/EnterPress.h"

#include <QKeyEvent>

namespace calvaro {

namespace {

class TEnterPress : public QObject {
public:
    TEnterPress(QObject& button, std::function<void()> press)
        : QObject(&button)
        , press_(std::move(press)) {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The number pad's Enter carries KeypadModifier, so that one is masked out; Shift+Enter or
        // Ctrl+Enter still goes on to the button.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // One press per press of the key, however long it is held.
        if (!key->isAutoRepeat())
            press_();
        // Repeats are consumed as well, so the button sees none of them.
        return true;
    }

private:
    const std::function<void()> press_;
};

} // namespace

void PressOnEnter(QObject& button, std::function<void()> press) {
    new TEnterPress(button, std::move(press));
}

} // namespace calvaro
