#include "view/win32/PushButtonPort.h"

#include "view/rules/ButtonKeys.h"
#include "view/win32/CalvaroApplication.h"

#include <commctrl.h>
#include <exception>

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

TPushButtonPort::TPushButtonPort(HWND button)
    : button_(button) {
    SetWindowSubclass(button_, ButtonProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

TPushButtonPort::~TPushButtonPort() {
    if (button_ != nullptr)
        RemoveWindowSubclass(button_, ButtonProc, 0);
}

LRESULT CALLBACK TPushButtonPort::ButtonProc(HWND button, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(button, ButtonProc, 0);
        reinterpret_cast<TPushButtonPort*>(self)->button_ = nullptr;
        return DefSubclassProc(button, message, wParam, lParam);
    }
    // Nothing may unwind through the system's code.
    try {
        switch (message) {
        case WM_GETDLGCODE: {
            // Enter is then dispatched to the button instead of becoming the window's IDOK.
            const LRESULT code = DefSubclassProc(button, message, wParam, lParam);
            return IsEnter(reinterpret_cast<const MSG*>(lParam)) ? code | DLGC_WANTMESSAGE : code;
        }
        case WM_KEYDOWN:
            switch (OnButtonKey(PressOf(wParam, lParam))) {
            case ButtonAction::Press:
                SendMessageW(GetParent(button), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
                return 0;
            case ButtonAction::Ignore:
                return 0;
            case ButtonAction::Native:
                break;
            }
            break;
        }
        return DefSubclassProc(button, message, wParam, lParam);
    } catch (...) {
        TCalvaroApplication::ShowException(std::current_exception());
        return 0;
    }
}

} // namespace calvaro::win32
