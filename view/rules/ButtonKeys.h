#pragma once

namespace calvaro {

// The keys that matter to the push button, as its toolkit tells their presses.
enum class ButtonKey { Space, Enter, Other }; // Enter: the main keyboard's or the number pad's

struct KeyPress {
    ButtonKey key;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool autoRepeat = false; // the key held down
};

enum class ButtonAction {
    Press,  // the button is pressed now, as by a click
    Ignore, // the press goes nowhere
    Native, // the button handles it as its toolkit's does
};

// What a key pressed or released while the push button has the focus does, the same in every
// window. As a button of a Windows dialog: Space presses it as it is released, once however
// long it is held (its repeats go nowhere: a Qt Quick button takes each for a press of its
// own), Enter as it goes down, with Shift or Ctrl too; with Alt either is the system's key
// (Alt+Space opens the window menu) and presses nothing. Unlike a dialog's, a held Enter
// presses once, not once per repeat: a key held a little long would calculate twenty times.
// The button is no default button: Enter elsewhere never reaches it.
ButtonAction OnButtonKey(const KeyPress& press);

} // namespace calvaro
