#include "view/win32/TextBoxes.h"

#include "view/win32/WideText.h"

#include <commctrl.h>

namespace calvaro::win32 {

void ShowText(HWND box, const std::u16string& text) {
    // A new text puts the box's cursor and view on its first character.
    SetWindowTextW(box, ToWide(text).c_str());
}

bool ShowsItsWholeText(HWND box) {
    const std::wstring text = ToWide(WindowText(box));
    WindowDC dc(box);
    SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    RECT room{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    return size.cx + 1 <= room.right - room.left;
}

TFocusSelection::TFocusSelection(HWND box)
    : box_(box) {
    SetWindowSubclass(box_, BoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

TFocusSelection::~TFocusSelection() {
    if (box_ != nullptr)
        RemoveWindowSubclass(box_, BoxProc, 0);
}

void TFocusSelection::RestoreFocus() {
    restoring_ = true;
    SetFocus(box_);
    restoring_ = false;
}

LRESULT CALLBACK TFocusSelection::BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR self) {
    auto& selection = *reinterpret_cast<TFocusSelection*>(self);
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The box takes the focus inside its own handling of the click, and places the cursor.
        selection.clicked_ = true;
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        selection.clicked_ = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        if (!selection.clicked_ && !selection.restoring_)
            SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(box)), 0);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, BoxProc, 0);
        selection.box_ = nullptr;
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

namespace {

TTTOOLINFOW ToolOf(HWND window, HWND box) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    return tool;
}

} // namespace

TTextBoxTips::TTextBoxTips(HWND window)
    : tips_(CreateWindowExW(
          WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
          reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr)) {}

void TTextBoxTips::Add(HWND box) {
    TTTOOLINFOW tool = ToolOf(GetParent(box), box);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tips_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TTextBoxTips::Update(HWND box) {
    // An empty tip is never shown.
    const std::wstring text = ShowsItsWholeText(box) ? std::wstring() : ToWide(WindowText(box));
    TTTOOLINFOW tool = ToolOf(GetParent(box), box);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tips_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace calvaro::win32
