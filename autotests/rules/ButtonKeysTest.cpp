// What a key does on the focused push button, in every window.
#include "view/rules/ButtonKeys.h"

#include <gtest/gtest.h>

namespace {

using calvaro::ButtonAction;
using calvaro::ButtonKey;
using calvaro::KeyPress;
using calvaro::OnButtonKey;

// Feeds each key press to OnButtonKey and compares the action. The braces fill KeyPress by
// position: the key, then Shift, Ctrl, Alt and auto-repeat, so swapping those flags would still
// compile while the rows tested other presses. Shift and Ctrl change nothing, whereas Alt or a
// repeat turns Enter and Space into Ignore. For example, {Space, false, false, false, true} is a
// held Space and must give Ignore, not Native, because Native would hand the repeat on to the
// button. Other keys stay Native even with Alt, so the toolkit still receives its own shortcuts.
TEST(ButtonKeys, PressOncePerPressOfEnterOrSpaceAndNeverWithAlt) {
    // clang-format off
    const struct { KeyPress press; ButtonAction action; const char* fault; } cases[] = {
        {{ButtonKey::Enter},                          ButtonAction::Press,  "Enter on the button ignored"},
        {{ButtonKey::Enter, true},                    ButtonAction::Press,  "Shift+Enter ignored, as a dialog's button takes it"},
        {{ButtonKey::Enter, false, true},             ButtonAction::Press,  "Ctrl+Enter ignored"},
        {{ButtonKey::Enter, true, true},              ButtonAction::Press,  "Shift+Ctrl+Enter ignored"},
        {{ButtonKey::Enter, false, false, true},      ButtonAction::Ignore, "Alt+Enter, the system's, pressed"},
        {{ButtonKey::Enter, false, false, false, true}, ButtonAction::Ignore, "a held Enter calculated on every repeat"},
        {{ButtonKey::Enter, true, false, false, true}, ButtonAction::Ignore, "a held Shift+Enter calculated on every repeat"},
        {{ButtonKey::Space},                          ButtonAction::Native, "Space not left to the button's press on release"},
        {{ButtonKey::Space, true, true},              ButtonAction::Native, "Shift+Ctrl+Space not left to the button"},
        {{ButtonKey::Space, false, false, false, true}, ButtonAction::Ignore, "a held Space pressed on every repeat"},
        {{ButtonKey::Space, false, false, true},      ButtonAction::Ignore, "Alt+Space, the window menu's, pressed"},
        {{ButtonKey::Other},                          ButtonAction::Native, "Tab or Escape taken from the toolkit"},
        {{ButtonKey::Other, false, false, true},      ButtonAction::Native, "an Alt shortcut taken from the toolkit"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(OnButtonKey(c.press), c.action) << c.fault;
}

} // namespace
