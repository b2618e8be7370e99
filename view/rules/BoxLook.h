#pragma once

namespace calvaro {

// The colours of the system's palette that a text box is drawn in.
enum class BoxColour { Window, WindowText, Red };

struct BoxColours {
    BoxColour text;
    BoxColour background;
    friend bool operator==(const BoxColours&, const BoxColours&) = default;
};

// How a text box looks, the same in every window: on the window colour whether read-only or
// not (read-only stops the user, it does not grey the box; a native EDIT would take the
// dialog's grey); the error box's text red.
BoxColours ColoursOf(bool errorBox, bool readOnly);

} // namespace calvaro
