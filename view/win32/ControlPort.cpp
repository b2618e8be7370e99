#include "view/win32/ControlPort.h"

#include "view/win32/CalvaroApplication.h"

#include <commctrl.h>
#include <exception>

namespace calvaro::win32 {

TControlPort::TControlPort(HWND control)
    : control_(control) {
    SetWindowSubclass(control_, ControlProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

TControlPort::~TControlPort() {
    if (control_ != nullptr)
        RemoveWindowSubclass(control_, ControlProc, 0);
}

LRESULT TControlPort::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(control_, message, wParam, lParam);
}

LRESULT CALLBACK TControlPort::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
    auto& port = *reinterpret_cast<TControlPort*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, ControlProc, 0);
        port.control_ = nullptr;
        return DefSubclassProc(control, message, wParam, lParam);
    }
    try {
        return port.HandleMessage(message, wParam, lParam);
    } catch (...) {
        TCalvaroApplication::ShowException(std::current_exception());
        return 0;
    }
}

} // namespace calvaro::win32
