#pragma once

#include <QtCore/qnamespace.h>

namespace calvaro {

// Decides, for one text box of a window, whether the box selects its whole text as it gains
// the focus, so that typing replaces it: it does, unless a click or a closing pop-up gave it
// the focus (they place the cursor), or it gets the focus back with its window (the user finds
// it as it was left). The same for every view's text boxes.
class TFocusSelection {
public:
    void FocusOut(Qt::FocusReason reason);
    // Whether the box selects its text now.
    bool FocusIn(Qt::FocusReason reason);

private:
    bool leftWithTheWindow_ = false;
};

} // namespace calvaro
