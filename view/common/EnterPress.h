#pragma once

#include <QObject>
#include <functional>

namespace calvaro {

// Makes Enter, on the main keyboard or the number pad, press a button while the button itself
// has the focus, as Space does; the button is no default button, so Enter pressed elsewhere
// does not reach it. The same for every view's button; `press` is the view's click. Owned by
// the button.
void PressOnEnter(QObject& button, std::function<void()> press);

} // namespace calvaro
