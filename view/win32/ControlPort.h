#pragma once

#include <windows.h>

namespace calvaro::win32 {

// What a port over one of the system's controls shares: it subclasses the control for as long
// as either lives, and hands each message to HandleMessage, which leaves what it does not take
// to Default. Nothing may unwind through the system's code: a failure that escapes is shown,
// as the window procedure does, and the control carries on.
class TControlPort {
public:
    TControlPort(const TControlPort&) = delete;
    TControlPort& operator=(const TControlPort&) = delete;

    // None once the control is destroyed.
    HWND Control() const noexcept { return control_; }

protected:
    explicit TControlPort(HWND control);
    ~TControlPort();

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The control's own handling.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);

    HWND control_;
};

} // namespace calvaro::win32
