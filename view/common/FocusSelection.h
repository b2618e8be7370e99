#pragma once

#include <QObject>

namespace calvaro {

// Makes a text box select its whole text as it gains the focus, so that typing replaces it:
// unless a click or a closing pop-up gave it the focus (they place the cursor), or it gets the
// focus back with its window (the user finds it as it was left). The same for every view's
// text boxes; each view says how its box selects, from the end back to the start so that the
// cursor, and with it the view, stays on the first character.
//
// A box left other than with its window or for a pop-up shows its text from the first
// character again, as a written text is shown: typed to its end, it would keep its start,
// a minus sign perhaps, out of sight.
class TFocusSelection : public QObject {
public:
    using SelectAll = void (*)(QObject& box);
    using ShowFromStart = void (*)(QObject& box);

    // Watches the box's focus from now on; owned by the box.
    TFocusSelection(QObject& box, SelectAll selectAll, ShowFromStart showFromStart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const SelectAll selectAll_;
    const ShowFromStart showFromStart_;
    bool leftWithTheWindow_ = false;
};

} // namespace calvaro
