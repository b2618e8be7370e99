#pragma once

#include <windows.h>

namespace calvaro::win32 {

// Turns the keys pressed on a BUTTON into the button rule of every window (OnButtonKey):
// Enter, which the dialog keys would give the window as IDOK, reaches the button and presses
// it as a click does, telling the window BN_CLICKED; a held key's repeats go nowhere; Space
// and the rest are the button's own.
// Subclasses the button for as long as either lives.
class TPushButtonPort {
public:
    explicit TPushButtonPort(HWND button);
    TPushButtonPort(const TPushButtonPort&) = delete;
    TPushButtonPort& operator=(const TPushButtonPort&) = delete;
    ~TPushButtonPort();

private:
    static LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);

    HWND button_;
};

} // namespace calvaro::win32
