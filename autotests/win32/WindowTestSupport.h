#pragma once

#include <ostream>
#include <string>
#include <vector>
#include <windows.h>

// Places compare and print as a whole in the tests' checks.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace calvaro::win32::testing {

// Dispatches every message waiting for this thread as the program's loop does, the window's
// dialog keys first; drops a quit message, which only a destroyed main window posts.
void ProcessMessages(HWND main);

// A key pressed and released on the focused control, as the keyboard would: through the
// thread's queue, with Shift held down for the time of the key when asked.
void PressKey(HWND main, UINT key, bool shift = false);
// Characters typed into the focused control.
void TypeText(HWND main, const std::wstring& text);

// The text of a window, and of a text box's tool tip (empty: none).
std::wstring TextOf(HWND window);
std::wstring ToolTipOf(HWND tips, HWND box);

// The window's children, in their order (the tab order's).
std::vector<HWND> ChildrenOf(HWND window);

// The place and size of a child window in its parent's client area.
RECT PlaceOf(HWND control);
// The font a control draws with.
LOGFONTW FontOf(HWND control);

// Answers the next message box shown on this thread within the timeout with OK, from another
// thread, and returns its caption and text; empty when none was shown.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    ~MessageBoxAnswerer();

    // Waits (bounded) for the answering thread; then the caption and text are final.
    void Wait();
    std::wstring caption;
    std::wstring text;

private:
    static DWORD WINAPI Answer(void* self);
    DWORD thread_;
    HANDLE answering_;
};

} // namespace calvaro::win32::testing
