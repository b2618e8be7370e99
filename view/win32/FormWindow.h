#pragma once

#include "view/win32/CalvaroApplication.h"

#include <exception>
#include <windows.h>

namespace calvaro::win32 {

// Registers a form's window class once: its procedure, the program's icon, the arrow
// cursor and the dialog colour behind the controls.
void RegisterFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// The window procedure of a form class: ties the window to the form given as the creation
// parameter (the form's window_ is set at WM_NCCREATE and cleared at WM_NCDESTROY) and hands
// every message between to the form's HandleMessage. Nothing may unwind through the system's
// code: a failure that escapes a handler is shown, and the window carries on.
template <class Form>
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        TCalvaroApplication::ShowException(std::current_exception());
        return message == WM_CREATE ? -1 : 0;
    }
}

} // namespace calvaro::win32
