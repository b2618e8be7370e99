#include "view/win32/TextBoxPort.h"

#include "logic/ShownTextRules.h"
#include "view/win32/Handles.h"
#include "view/win32/WideText.h"

#include <algorithm>
#include <commctrl.h>
#include <optional>

namespace calvaro::win32 {

namespace {

// Set while the program writes a text, which is shown exactly as given. One thread shows the
// boxes.
bool g_programWrites = false;

// The clipboard's text, NULs inside included: a text copied elsewhere may hold one, and the
// box shows it as a mark rather than end the text there. The memory may end in NULs. Nothing
// when the clipboard holds no text.
std::optional<std::u16string> ClipboardText() {
    std::optional<std::u16string> text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            text.emplace(units, GlobalSize(data) / sizeof(char16_t));
            GlobalUnlock(data);
            text->erase(text->find_last_not_of(u'\0') + 1);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

void ShowText(HWND box, const std::u16string& text) {
    const bool before = g_programWrites;
    g_programWrites = true;
    SetWindowTextW(box, ToWide(text).c_str());
    g_programWrites = before;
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

TTextBoxPort::TTextBoxPort(HWND box, TTextBoxTips& tips)
    : TControlPort(box)
    , tips_(tips) {}

void TTextBoxPort::FocusWithWindow() {
    withWindow_ = true;
    SetFocus(Box());
    withWindow_ = false;
}

void TTextBoxPort::Apply(const BoxOutcome& outcome) {
    if (outcome.showFromStart) {
        SendMessageW(Box(), EM_SETSEL, 0, 0);
        SendMessageW(Box(), EM_SCROLLCARET, 0, 0);
        tips_.Update(Box());
    }
    // From the end back to the start: the cursor, and the view, on the first character.
    if (outcome.selectAll)
        SendMessageW(Box(), EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(Box())), 0);
}

LRESULT TTextBoxPort::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The box takes the focus inside its own handling of the click, and places the cursor.
        clicked_ = true;
        const LRESULT result = Default(message, wParam, lParam);
        clicked_ = false;
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        Apply(rule_.FocusIn(clicked_      ? FocusReason::Click
                            : withWindow_ ? FocusReason::Window
                                          : FocusReason::Keyboard));
        return result;
    }
    case WM_KILLFOCUS: {
        // Left for another control of its window, or with the window.
        const auto next = reinterpret_cast<HWND>(wParam);
        const bool sameWindow =
            next != nullptr && GetAncestor(next, GA_ROOT) == GetAncestor(Box(), GA_ROOT);
        const LRESULT result = Default(message, wParam, lParam);
        Apply(rule_.FocusOut(sameWindow ? FocusReason::Keyboard : FocusReason::Window));
        return result;
    }
    case WM_SETTEXT: {
        if (g_programWrites || lParam == 0) {
            const LRESULT result = Default(message, wParam, lParam);
            Apply(TTextBoxRule::Written());
            return result;
        }
        // Another program's or an assistive tool's text: kept as the user's would be.
        const auto* set = reinterpret_cast<const char16_t*>(lParam);
        const std::wstring kept = ToWide(
            TTextBoxRule::Edited(WindowText(Box()), set, std::char_traits<char16_t>::length(set))
                .text);
        return Default(message, wParam, reinterpret_cast<LPARAM>(kept.c_str()));
    }
    case WM_PASTE:
        // The box would keep a pasted text up to its first line break, or its first NUL. A
        // clipboard without text leaves the selection as it is, as the box's own paste does.
        if ((GetWindowLongW(Box(), GWL_STYLE) & ES_READONLY) == 0) {
            if (const auto pasted = ClipboardText()) {
                const std::wstring kept = ToWide(SingleLineText(*pasted));
                SendMessageW(Box(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
            }
        }
        return 0;
    }
    return Default(message, wParam, lParam);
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
    if (tips_ != nullptr)
        AddTool(box);
}

void TTextBoxTips::SetFont(HFONT font) {
    font_ = font;
    if (tips_ != nullptr)
        SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TTextBoxTips::WindowGone() noexcept {
    gone_ = true;
    tips_ = nullptr;
}

void TTextBoxTips::Update(HWND box) {
    if (gone_)
        return;
    // An empty tip is never shown.
    const std::wstring text =
        ShowsItsWholeText(box) ? std::wstring() : ToWide(ToolTipText(WindowText(box)));
    if (tips_ == nullptr) {
        if (text.empty())
            return;
        // Made for the first tip: a tool tip is a top-level window, which would cost every
        // start some milliseconds, under Wine the most. Owned by the window, which destroys it.
        tips_ = CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr);
        if (tips_ == nullptr)
            return;
        if (font_ != nullptr)
            SendMessageW(tips_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        for (const HWND each : boxes_)
            AddTool(each);
    }
    TTTOOLINFOW tool = ToolOf(GetParent(box), box);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TTextBoxTips::AddTool(HWND box) {
    TTTOOLINFOW tool = ToolOf(GetParent(box), box);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace calvaro::win32
