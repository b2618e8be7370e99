// The yardstick for Calvaro.exe's start-up: a plain Win32 window with the same seven controls,
// at the same places, in the same styles and fonts, with the same icon and manifest, and
// nothing behind them: no presenter, no adapters, no tool tips.
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>
#include <cwchar>
#include <initializer_list>

namespace {

// WM_CLOSE falls through to DefWindowProcW, which destroys the window. The WM_DESTROY that follows
// posts the quit message that ends the loop in wWinMain.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The caller owns the font and must delete it, but not while a control still draws with it.
HFONT Tahoma(int weight) {
    LOGFONTW font{};
    // A negative height asks for characters 11 pixels high; a positive one would be matched
    // against the whole cell, internal leading included.
    font.lfHeight = -11;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&font);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    // LR_SHARED leaves the icon to the system, so nothing here destroys it.
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush may be a system colour index, and the API wants one added to it so that index
    // 0 differs from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 342, 95};
    // Grows the 342 by 95 client area to the outer size. Left and top turn negative, so the width
    // is right minus left and not right alone.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, L"BareWindow", L"Bare window", style, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    const HFONT font = Tahoma(FW_NORMAL);
    const HFONT bold = Tahoma(FW_BOLD);
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    constexpr DWORD box = child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    // Creation order is also the Tab order: both operand boxes come before the combo box that
    // stands between them on screen. The combo box's height of 125 includes its dropped list.
    const struct {
        const wchar_t* windowClass;
        DWORD style;
        DWORD exStyle;
        RECT place; // left, top, width, height
        const wchar_t* text;
    } controls[] = {
        {WC_EDITW, box, WS_EX_CLIENTEDGE, {16, 16, 65, 21}, L"0"},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, {176, 16, 65, 21}, L"0"},
        {WC_COMBOBOXW,
         child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
         0,
         {96, 16, 65, 125},
         L""},
        {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0, {16, 56, 65, 25}, L"Do Calc"},
        {WC_EDITW, box | ES_READONLY, WS_EX_CLIENTEDGE, {261, 16, 65, 21}, L""},
        {WC_EDITW, (box | WS_BORDER) & ~WS_VISIBLE, 0, {96, 58, 230, 19}, L""},
        {WC_STATICW, child | SS_LEFT | SS_NOPREFIX, 0, {247, 19, 8, 13}, L"="},
    };
    for (const auto& c : controls) {
        const HWND control =
            CreateWindowExW(c.exStyle, c.windowClass, c.text, c.style, c.place.left, c.place.top,
                            c.place.right, c.place.bottom, window, nullptr, instance, nullptr);
        // WS_BORDER marks the error box, the one entry that has it. Giving that style to another
        // entry would make its text bold too.
        const bool errorBox = (c.style & WS_BORDER) != 0;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(errorBox ? bold : font), FALSE);
        if (std::wcscmp(c.windowClass, WC_COMBOBOXW) == 0)
            for (const wchar_t* item : {L"Add", L"Sub", L"Mul", L"Div"})
                SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }

    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on failure, so a plain truth test would
    // keep looping on an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the other dialog keys. A message it has processed must not be dispatched
        // a second time.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_SETFONT does not hand the fonts over to the controls, so they are deleted here, after the
    // loop.
    DeleteObject(bold);
    DeleteObject(font);
    return 0;
}
