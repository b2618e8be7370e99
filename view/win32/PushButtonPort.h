#pragma once

#include "view/win32/ControlPort.h"

#include <windows.h>

namespace calvaro::win32 {

// Turns the keys pressed on a BUTTON into the button rule of every window (OnButtonKey):
// Enter, which the dialog keys would give the window as IDOK, reaches the button and presses
// it as a click does, telling the window BN_CLICKED; a held key's repeats go nowhere; Space
// and the rest are the button's own.
class TPushButtonPort final : public TControlPort {
public:
    explicit TPushButtonPort(HWND button)
        : TControlPort(button) {}

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace calvaro::win32
