/*
 * Maps one key event to an action, keeping no state between events.
 */
#include "view/rules/ButtonKeys.h"

namespace calvaro {

ButtonAction OnButtonKey(const KeyPress& press) {
    switch (press.key) {
    case ButtonKey::Space:
        return press.alt || press.autoRepeat ? ButtonAction::Ignore : ButtonAction::Native;
    case ButtonKey::Enter:
        // Shift and control are not read, so Shift+Enter gives Press.
        return press.alt || press.autoRepeat ? ButtonAction::Ignore : ButtonAction::Press;
    case ButtonKey::Other:
        break;
    }
    return ButtonAction::Native;
}

} // namespace calvaro
