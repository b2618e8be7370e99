#pragma once

#include "logic/ShownTextRules.h"

#include <cstddef>
#include <string>

namespace calvaro {

// Why a text box gains or loses the focus, in the words of every toolkit.
enum class FocusReason {
    Keyboard, // Tab, Shift+Tab, a shortcut
    Program,  // the program moves it
    Click,
    Popup,  // a pop-up opens or closes over the box
    Window, // the box's window is activated or left
};

// What a box does at a moment, beyond keeping its text.
struct BoxOutcome {
    // Selects its whole text, from its end back to the start so that the cursor, and with it
    // the view, stays on the first character: typing then replaces it.
    bool selectAll = false;
    // Puts the cursor and the view on its first character and renews its tool tip: the text
    // cut by ToolTipText when it is too wide for the box, none when it fits.
    bool showFromStart = false;
    friend bool operator==(const BoxOutcome&, const BoxOutcome&) = default;
};

// What a single-line text box of every calculator window does on its own. One per box; each
// window turns its toolkit's events into these calls and the outcomes into its box.
//
// The focus: a click or a closing pop-up place the cursor themselves; a box that gets the
// focus back with its window is found as it was left; any other way in selects. A box left
// other than with its window or for a pop-up shows its text from the start again, as a
// written text is shown: typed to its end, it would keep its start, a minus sign perhaps, out
// of sight. The tool tip changes at these moments only, never while the user types, so that
// it does not flicker with every key.
class TTextBoxRule {
public:
    BoxOutcome FocusIn(FocusReason reason);
    BoxOutcome FocusOut(FocusReason reason);
    // The program wrote the text.
    static BoxOutcome Written();
    // The user or an assistive tool changed the text from `before` to `after`, the cursor at
    // `cursor`: what the box keeps, by AfterEdit.
    static EditedText Edited(const std::u16string& before, std::u16string after,
                             std::size_t cursor);

private:
    bool leftWithTheWindow_ = false;
};

} // namespace calvaro
