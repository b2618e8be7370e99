/*
 * Plays the user on the thread that owns the window: input is posted to the focused control and
 * then run through the program's own dispatch, so dialog keys take effect. Results are read back
 * from the native windows. A message box holds that thread in a loop of its own, so a second
 * thread finds and answers it. A control must have the focus before keys are pressed, and the
 * answerer must exist before the box is shown.
 */
#include "autotests/win32/WindowTestSupport.h"

#include "view/win32/CalvaroApplication.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace calvaro::win32::testing {

void ProcessMessages(HWND main) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            TCalvaroApplication::Dispatch(main, message);
}

namespace {

void SetShift(bool down) {
    BYTE keys[256];
    // The whole table is read first so that Shift alone changes. The high bit, 0x80, means down.
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

void PressKey(HWND main, UINT key, bool shift) {
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    SetShift(shift);
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // Bit 0 is the repeat count and the scan code starts at bit 16; the release adds bits 30 and
    // 31. A scan code of 0x0F gives 0x000F0001, then 0xC00F0001.
    PostMessageW(focus, WM_KEYDOWN, key, 1 | scan << 16);
    PostMessageW(focus, WM_KEYUP, key, 1 | scan << 16 | 3u << 30);
    // Handlers look up Shift during dispatch, so it is released afterwards.
    ProcessMessages(main);
    SetShift(false);
}

void TypeText(HWND main, const std::wstring& text) {
    for (const wchar_t c : text)
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
    ProcessMessages(main);
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ToolTipOf(HWND tips, HWND box) {
    wchar_t buffer[1024] = L"";
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(box);
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    tool.lpszText = buffer;
    SendMessageW(tips, TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    return buffer;
}

namespace {

BOOL CALLBACK AddChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// A message box is a dialog of the class #32770.
BOOL CALLBACK FindShownMessageBox(HWND window, LPARAM found) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, std::size(name));
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// The rectangle is mapped as two points. With the parent's client area at (100, 100), screen
// corners (116, 116) and (181, 137) give {16, 16, 65, 21}.
RECT PlaceOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

MessageBoxAnswerer::MessageBoxAnswerer()
    : thread_(GetCurrentThreadId())
    , answering_(CreateThread(nullptr, 0, Answer, this, 0, nullptr)) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    Wait();
}

void MessageBoxAnswerer::Wait() {
    if (answering_ == nullptr)
        return;
    // The search sleeps for about 5 seconds at most, 500 times 10 ms, so 10 seconds outlast it.
    EXPECT_EQ(WaitForSingleObject(answering_, 10000), WAIT_OBJECT_0);
    CloseHandle(answering_);
    // Makes a second call, such as the destructor's, return at once.
    answering_ = nullptr;
}

DWORD WINAPI MessageBoxAnswerer::Answer(void* self) {
    auto& answerer = *static_cast<MessageBoxAnswerer*>(self);
    // The box is on the desktop of the thread that shows it.
    SetThreadDesktop(GetThreadDesktop(answerer.thread_));
    for (int tries = 0; tries < 500; ++tries) {
        HWND box = nullptr;
        EnumThreadWindows(answerer.thread_, FindShownMessageBox, reinterpret_cast<LPARAM>(&box));
        if (box != nullptr) {
            answerer.caption = TextOf(box);
            answerer.text = TextOf(GetDlgItem(box, 0xFFFF)); // the message's static control
            // The texts are read before this, because OK closes the box.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(10);
    }
    return 1;
}

} // namespace calvaro::win32::testing
