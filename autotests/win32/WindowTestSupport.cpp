/*
 * Drives and reads the windows of the calling thread for the tests. Keys and characters are posted
 * to the focused control and then dispatched by ProcessMessages, so their effects can be checked
 * as soon as the helper returns. The reading helpers ask a window for its text, tool tip, place or
 * font. MessageBoxAnswerer works from a second thread, because a modal box keeps the test's own
 * thread busy; that thread polls until an event stops it.
 */
#include "autotests/win32/WindowTestSupport.h"

#include "view/win32/CalvaroApplication.h"

#include <commctrl.h>
#include <cstring>
#include <gtest/gtest.h>

namespace calvaro::win32::testing {

// Runs until the queue is empty, so messages posted while others are being handled are dispatched
// in the same call.
void ProcessMessages(HWND main) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            TCalvaroApplication::Dispatch(main, message);
}

namespace {

void SetModifiers(unsigned modifiers) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // Posted key messages do not change the thread's key state, so it is set here for handlers
    // that call GetKeyState. The high bit, 0x80, means down; keys other than these three keep the
    // state just read.
    keys[VK_SHIFT] = (modifiers & kShift) != 0 ? 0x80 : 0;
    keys[VK_CONTROL] = (modifiers & kControl) != 0 ? 0x80 : 0;
    keys[VK_MENU] = (modifiers & kAlt) != 0 ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

void PressKey(HWND main, UINT key, unsigned modifiers, bool extended) {
    HoldKey(main, key, modifiers, 0, extended);
}

void HoldKey(HWND main, UINT key, unsigned modifiers, int repeats, bool extended) {
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    SetModifiers(modifiers);
    const bool alt = (modifiers & kAlt) != 0;
    const UINT press = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT release = alt ? WM_SYSKEYUP : WM_KEYUP;
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // For Enter, scan code 0x1C, this gives 0x001C0001: a count of 1 and the scan code from bit
    // 16. The extended flag makes it 0x011C0001, and Alt adds bit 29.
    const auto down =
        static_cast<LPARAM>(1 | scan << 16 | (extended ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u));
    PostMessageW(focus, press, key, down);
    // A repeat: the key was down before.
    for (int i = 0; i < repeats; ++i)
        PostMessageW(focus, press, key, static_cast<LPARAM>(down | 1u << 30));
    // Bits 30 and 31 say that the key was down and is now going up: Enter's release is 0xC01C0001.
    PostMessageW(focus, release, key, static_cast<LPARAM>(down | 3u << 30));
    // The messages must be dispatched before the modifiers are let go, or the handlers would see
    // the key without them.
    ProcessMessages(main);
    SetModifiers(kNoModifier);
}

void TypeText(HWND main, const std::wstring& text) {
    for (const wchar_t c : text)
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
    ProcessMessages(main);
}

std::wstring TextOf(HWND window) {
    // One more for the terminator; the resize then cuts the text to what was really copied.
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
    // The tool tip control finds a tool by its owner window and id together; with TTF_IDISHWND the
    // id is the box's handle.
    tool.hwnd = GetParent(box);
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    tool.lpszText = buffer;
    SendMessageW(tips, TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    return buffer;
}

void SetClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Includes the terminator that CF_UNICODETEXT needs: "ab" takes 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // The clipboard owns the memory from now on.
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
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

RECT PlaceOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Maps both corners at once. With the parent's client area at (100, 200), a control from (110,
    // 220) to (185, 243) gives {10, 20, 75, 23}: the last two are width and height.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The thread starts last, when the id and the event that it reads are already set.
MessageBoxAnswerer::MessageBoxAnswerer()
    : thread_(GetCurrentThreadId())
    , stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    , answering_(CreateThread(nullptr, 0, Answer, this, 0, nullptr)) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    Wait();
}

void MessageBoxAnswerer::Wait() {
    // A null handle marks a finished wait, so the destructor does nothing after an explicit call.
    if (answering_ == nullptr)
        return;
    SetEvent(stop_);
    EXPECT_EQ(WaitForSingleObject(answering_, 10000), WAIT_OBJECT_0);
    CloseHandle(answering_);
    CloseHandle(stop_);
    answering_ = nullptr;
}

DWORD WINAPI MessageBoxAnswerer::Answer(void* self) {
    auto& answerer = *static_cast<MessageBoxAnswerer*>(self);
    // The box is on the desktop of the thread that shows it.
    SetThreadDesktop(GetThreadDesktop(answerer.thread_));
    HWND answered = nullptr;
    // Until told to stop, or for at most a minute.
    for (int tries = 0; tries < 6000 && WaitForSingleObject(answerer.stop_, 10) == WAIT_TIMEOUT;
         ++tries) {
        HWND box = nullptr;
        EnumThreadWindows(answerer.thread_, FindShownMessageBox, reinterpret_cast<LPARAM>(&box));
        // The box answered last may still be on its way out.
        if (box == nullptr || box == answered)
            continue;
        answerer.caption = TextOf(box);
        answerer.text = TextOf(GetDlgItem(box, 0xFFFF)); // the message's static control
        answerer.texts.push_back(answerer.text);
        // Posted only after the strings are filled, so they are set by the time the box closes.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        answered = box;
    }
    return 0;
}

} // namespace calvaro::win32::testing
