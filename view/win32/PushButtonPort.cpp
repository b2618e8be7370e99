#include "view/win32/PushButtonPort.h"

#include "view/rules/ButtonKeys.h"

namespace calvaro::win32 {

namespace {

bool IsEnter(const MSG* message) {
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

// A key pressed without Alt: with it the keys come as WM_SYSKEYDOWN, the system's, which the
// button leaves to its window.
KeyPress PressOf(WPARAM key, LPARAM keyData) {
    const ButtonKey which = key == VK_RETURN  ? ButtonKey::Enter
                            : key == VK_SPACE ? ButtonKey::Space
                                              : ButtonKey::Other;
    return {which, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, false,
            (keyData & (LPARAM{1} << 30)) != 0};
}

} // namespace

LRESULT TPushButtonPort::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter is then dispatched to the button instead of becoming the window's IDOK.
        const LRESULT code = Default(message, wParam, lParam);
        return IsEnter(reinterpret_cast<const MSG*>(lParam)) ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_KEYDOWN:
        switch (OnButtonKey(PressOf(wParam, lParam))) {
        case ButtonAction::Press: {
            const HWND button = Control();
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return 0;
        }
        case ButtonAction::Ignore:
            return 0;
        case ButtonAction::Native:
            break;
        }
        break;
    }
    return Default(message, wParam, lParam);
}

} // namespace calvaro::win32
