#include "view/win32/TextBoxes.h"

#include "logic/ShownTextRules.h"
#include "view/win32/WideText.h"

#include <algorithm>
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

namespace {

std::u16string ClipboardText() {
    std::u16string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            // At most the memory's size: the text need not end in a NUL.
            const std::size_t size = GlobalSize(data) / sizeof(char16_t);
            text.assign(units, std::find(units, units + size, u'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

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
    case WM_PASTE:
        // The box would keep a pasted text up to its first line break only.
        if ((GetWindowLongW(box, GWL_STYLE) & ES_READONLY) == 0) {
            const std::wstring shown = ToWide(SingleLineText(ClipboardText()));
            SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(shown.c_str()));
        }
        return 0;
    case WM_KILLFOCUS: {
        // Left for another control of its window, the box shows its text from the first
        // character again, as a written text is shown; left with its window, it stays as it is.
        const auto next = reinterpret_cast<HWND>(wParam);
        if (next != nullptr && GetAncestor(next, GA_ROOT) == GetAncestor(box, GA_ROOT)) {
            const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
            SendMessageW(box, EM_SETSEL, 0, 0);
            SendMessageW(box, EM_SCROLLCARET, 0, 0);
            return result;
        }
        break;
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
    : window_(window) {}

void TTextBoxTips::Add(HWND box) {
    boxes_.push_back(box);
    if (tips_)
        AddTool(box);
}

void TTextBoxTips::Update(HWND box) {
    // An empty tip is never shown.
    const std::wstring text =
        ShowsItsWholeText(box) ? std::wstring() : ToWide(ToolTipText(WindowText(box)));
    if (!tips_) {
        if (text.empty())
            return;
        // Made for the first tip: a tool tip is a top-level window, which would cost every
        // start some milliseconds, under Wine the most.
        tips_.reset(CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr));
        for (const HWND each : boxes_)
            AddTool(each);
    }
    TTTOOLINFOW tool = ToolOf(GetParent(box), box);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tips_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TTextBoxTips::AddTool(HWND box) {
    TTTOOLINFOW tool = ToolOf(GetParent(box), box);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tips_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace calvaro::win32
