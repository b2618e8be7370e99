/*
 * Decides what a text box does as focus or text changes, and leaves the doing to the caller.
 * FocusOut notes whether the focus left with the window; the next FocusIn reads that note.
 */
#include "view/rules/TextBoxRule.h"

#include <utility>

namespace calvaro {

BoxOutcome TTextBoxRule::FocusIn(FocusReason reason) {
    // The window's first activation selects, like any other way in.
    const bool returning = reason == FocusReason::Window && leftWithTheWindow_;
    // Cleared whatever the reason: a click after a window departure uses the note up too.
    leftWithTheWindow_ = false;
    return {.selectAll =
                reason != FocusReason::Click && reason != FocusReason::Popup && !returning};
}

BoxOutcome TTextBoxRule::FocusOut(FocusReason reason) {
    leftWithTheWindow_ = reason == FocusReason::Window;
    return {.showFromStart = reason != FocusReason::Window && reason != FocusReason::Popup};
}

BoxOutcome TTextBoxRule::Written() {
    return {.showFromStart = true};
}

EditedText TTextBoxRule::Edited(const std::u16string& before, std::u16string after,
                                std::size_t cursor) {
    return AfterEdit(before, std::move(after), cursor);
}

} // namespace calvaro
