#include "view/win32/CalculatorDesign.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
#include <string>

namespace calvaro::win32::design {

namespace {

// The drop-down part of the operator list below its closed box.
constexpr int kOperatorDropDownHeight = 8 * kOperatorItemHeight;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTextBox = kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;

// clang-format off
// In the tab order, which is the order of creation: the second operand before the operator
// list, though the list stands between the operands.
constexpr ControlDesign kControls[] = {
    {TfrmCalculatorView::EditFirstOp,    WC_EDITW,     kTextBox,  WS_EX_CLIENTEDGE, {16, 16, 65, 21},  L""},
    {TfrmCalculatorView::EditSecondOp,   WC_EDITW,     kTextBox,  WS_EX_CLIENTEDGE, {176, 16, 65, 21}, L""},
    // Drawn by the window, so that its items are as high as designed: a system draws the
    // items of its own lists at the height of its font whatever is set.
    {TfrmCalculatorView::ComboOperators, WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                                                  0,                {96, 16, 65, 21},  L""},
    // Neither the default nor the cancel button: Enter elsewhere and Escape do not press it.
    {TfrmCalculatorView::Button1,        WC_BUTTONW,   kChild | WS_TABSTOP | BS_PUSHBUTTON,
                                                                  0,                {16, 56, 65, 25},  L"Do Calc"},
    {TfrmCalculatorView::EditResult,     WC_EDITW,     kTextBox,  WS_EX_CLIENTEDGE, {261, 16, 65, 21}, L""},
    // A flat one-pixel border.
    {TfrmCalculatorView::EditError,      WC_EDITW,     kTextBox | WS_BORDER,
                                                                  0,                {96, 58, 230, 19}, L""},
    {TfrmCalculatorView::Label2,         WC_STATICW,   kChild | SS_LEFT | SS_NOPREFIX,
                                                                  0,                {247, 19, 8, 13},  L"="},
};
// clang-format on

// The list's items, then its closed box, whose height is its selection field's and the
// edges around it: the field is set until the box has the height asked for, as systems
// differ in the edges and in how they count the field.
void SetOperatorHeights(HWND combo, int itemHeight, int closedHeight) {
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, itemHeight);
    auto field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    for (int tries = 0; tries < 3; ++tries) {
        RECT closed{};
        GetWindowRect(combo, &closed);
        if (closed.bottom - closed.top == closedHeight)
            return;
        field += closedHeight - (closed.bottom - closed.top);
        SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
}

} // namespace

std::span<const ControlDesign> Controls() {
    return kControls;
}

UniqueFont MakeTahoma(int pixels, int weight) {
    LOGFONTW font{};
    font.lfHeight = -pixels; // the character height, without the internal leading
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    wcscpy_s(font.lfFaceName, L"Tahoma");
    return UniqueFont(CreateFontIndirectW(&font));
}

void SetClientSize(HWND window, int width, int height) {
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    if (client.right == width && client.bottom == height)
        return; // as made at the system's dpi: under Wine each resize reaches the X server
    SetWindowPos(window, nullptr, 0, 0, width + (outer.right - outer.left) - client.right,
                 height + (outer.bottom - outer.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

RECT WindowRectFor(SIZE client, UINT dpi) {
    RECT rect{0, 0, Scaled(client.cx, dpi), Scaled(client.cy, dpi)};
    AdjustWindowRectExForDpi(&rect, kWindowStyle, FALSE, kWindowExStyle, dpi);
    return rect;
}

RECT PlaceAt(const ControlDesign& c, UINT dpi) {
    const int dropDown = c.id == TfrmCalculatorView::ComboOperators ? kOperatorDropDownHeight : 0;
    return {Scaled(c.place.left, dpi), Scaled(c.place.top, dpi), Scaled(c.place.right, dpi),
            Scaled(c.place.bottom + dropDown, dpi)};
}

void FitToDpi(HWND control, const ControlDesign& c, HFONT font, HFONT errorFont, UINT dpi) {
    SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(c.id == TfrmCalculatorView::EditError ? errorFont : font),
                 FALSE);
    if (c.id == TfrmCalculatorView::ComboOperators)
        SetOperatorHeights(control, Scaled(kOperatorItemHeight, dpi), Scaled(c.place.bottom, dpi));
}

void DrawOperatorItem(const DRAWITEMSTRUCT& item, int margin) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT place = item.rcItem;
    FillRect(item.hDC, &place, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID != static_cast<UINT>(-1)) {
        const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID,
                     reinterpret_cast<LPARAM>(text.data()));
        const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
        const HGDIOBJ previous = SelectObject(item.hDC, font);
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        place.left += margin;
        DrawTextW(item.hDC, text.c_str(), -1, &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(item.hDC, previous);
    }
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

} // namespace calvaro::win32::design
