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

// The keys held down for the time of a key.
enum Modifiers : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

// A key pressed and released on the focused control, as the keyboard would: through the
// thread's queue, with the modifiers held down for the time of the key when asked. An extended
// key is one of the keys that the keyboard has twice, such as the number pad's Enter.
void PressKey(HWND main, UINT key, unsigned modifiers = kNoModifier, bool extended = false);
// The same, the key kept down for as many of the keyboard's repeats before its release. With
// Alt held, the keys are the system's (WM_SYSKEYDOWN), as the keyboard gives them.
void HoldKey(HWND main, UINT key, unsigned modifiers, int repeats, bool extended = false);
// Characters typed into the focused control.
void TypeText(HWND main, const std::wstring& text);

// The text of a window, and of a text box's tool tip (empty: none).
std::wstring TextOf(HWND window);
std::wstring ToolTipOf(HWND tips, HWND box);

// Puts the text on the clipboard, as another program's copy would.
void SetClipboardText(const std::wstring& text);

// The window's children, in their order (the tab order's).
std::vector<HWND> ChildrenOf(HWND window);

// The place and size of a child window in its parent's client area.
RECT PlaceOf(HWND control);
// The font a control draws with.
LOGFONTW FontOf(HWND control);

// Answers every message box shown on this thread with OK, from another thread, until Wait;
// keeps their texts, and the caption and text of the last one (empty when none was shown).
// A message box is modal: once the action that shows it returns, it has been answered.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    ~MessageBoxAnswerer();

    // Ends the answering thread (bounded); then the texts are final.
    void Wait();
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> texts;

private:
    static DWORD WINAPI Answer(void* self);
    DWORD thread_;
    HANDLE stop_;
    HANDLE answering_;
};

} // namespace calvaro::win32::testing
