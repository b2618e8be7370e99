#pragma once

#include <QObject>
#include <functional>

namespace calvaro {

// Turns the keys pressed on a Qt push button into the button rule of every window
// (OnButtonKey): Enter, on the main keyboard or the number pad, presses it as a click does,
// through `press`; a key the rule ignores goes nowhere, and the rest to the button. Owned by
// the button.
void FollowButtonKeys(QObject& button, std::function<void()> press);

} // namespace calvaro
