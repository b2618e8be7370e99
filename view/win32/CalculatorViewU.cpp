#include "view/win32/CalculatorViewU.h"

#include "logic/CalculatorPresenterU.h"
#include "view/win32/CalculatorNames.h"
#include "view/win32/EditIntf.h"
#include "view/win32/FormWindow.h"
#include "view/win32/SelectableListIntf.h"
#include "view/win32/WideText.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
#include <stdexcept>
#include <string>

namespace calvaro::win32 {

namespace {

constexpr wchar_t kClassName[] = L"CalvaroCalculator";
constexpr wchar_t kCaption[] = L"Passive View - Sample 01";
// A fixed single border with the system menu, the close box and the minimise button.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

// The window's design, in pixels at 96 dpi.
constexpr SIZE kClientSize{342, 95};
constexpr int kFontPixels = 11;
constexpr int kOperatorItemHeight = 13;
// The drop-down part of the operator list below its closed box.
constexpr int kOperatorDropDownHeight = 8 * kOperatorItemHeight;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTextBox = kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;

struct ControlDesign {
    TfrmCalculatorView::ControlId id;
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    RECT place; // left, top, width, height
    const wchar_t* text;
};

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

constexpr TfrmCalculatorView::ControlId kTextBoxes[] = {
    TfrmCalculatorView::EditFirstOp, TfrmCalculatorView::EditSecondOp,
    TfrmCalculatorView::EditResult, TfrmCalculatorView::EditError};

UniqueFont MakeTahoma(int pixels, int weight) {
    LOGFONTW font{};
    font.lfHeight = -pixels; // the character height, without the internal leading
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    wcscpy_s(font.lfFaceName, L"Tahoma");
    return UniqueFont(CreateFontIndirectW(&font));
}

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

// Gives the window the client area asked for, its frame as the system draws it.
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

// A control's place and size at a dpi: left, top, width, height, the list's with its
// drop-down part.
RECT PlaceAt(const ControlDesign& c, UINT dpi) {
    const int dropDown = c.id == TfrmCalculatorView::ComboOperators ? kOperatorDropDownHeight : 0;
    return {Scaled(c.place.left, dpi), Scaled(c.place.top, dpi), Scaled(c.place.right, dpi),
            Scaled(c.place.bottom + dropDown, dpi)};
}

// What else a control takes from the dpi: its font, and the list the heights of its items
// and of its closed box.
void FitToDpi(HWND control, const ControlDesign& c, HFONT font, HFONT errorFont, UINT dpi) {
    SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(c.id == TfrmCalculatorView::EditError ? errorFont : font),
                 FALSE);
    if (c.id == TfrmCalculatorView::ComboOperators)
        SetOperatorHeights(control, Scaled(kOperatorItemHeight, dpi), Scaled(c.place.bottom, dpi));
}

} // namespace

TfrmCalculatorView::TfrmCalculatorView(HINSTANCE instance) {
    RegisterFormClass(instance, kClassName, FormWindowProc<TfrmCalculatorView>);
    // Sized for the system's dpi; OnCreate sizes it again if the window's own differs.
    const RECT rect = WindowRectFor(kClientSize, GetDpiForSystem());
    CreateWindowExW(kWindowExStyle, kClassName, kCaption, kWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                    instance, this);
    if (window_ == nullptr)
        throw std::runtime_error("cannot create the calculator's window");
}

TfrmCalculatorView::~TfrmCalculatorView() {
    // The controls go with the window, before the adapters and the presenter.
    if (window_ != nullptr)
        DestroyWindow(window_);
}

LRESULT TfrmCalculatorView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_MEASUREITEM:
        OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return OnCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE, HIWORD(wParam) != 0);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TfrmCalculatorView::OnMeasureItem(MEASUREITEMSTRUCT& item) const {
    if (item.CtlType == ODT_COMBOBOX)
        item.itemHeight = static_cast<UINT>(Scale(kOperatorItemHeight));
}

// An operator item, in the list or in the closed box, as the system would draw it.
void TfrmCalculatorView::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlType != ODT_COMBOBOX)
        return;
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
        place.left += Scale(2);
        DrawTextW(item.hDC, text.c_str(), -1, &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(item.hDC, previous);
    }
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

bool TfrmCalculatorView::OnCreate() {
    // The window's size at its own dpi, the system's default place kept.
    dpi_ = GetDpiForWindow(window_);
    SetClientSize(window_, Scale(kClientSize.cx), Scale(kClientSize.cy));
    CreateControls();
    FormCreate(this);
    return true;
}

void TfrmCalculatorView::CreateControls() {
    font_ = MakeTahoma(Scale(kFontPixels), FW_NORMAL);
    errorFont_ = MakeTahoma(Scale(kFontPixels), FW_BOLD);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // Made at the window's dpi: each control placed again would cost the start a few
    // milliseconds under Wine.
    for (const ControlDesign& c : kControls) {
        const RECT place = PlaceAt(c, dpi_);
        const HWND control =
            CreateWindowExW(c.exStyle, c.windowClass, c.text, c.style, place.left, place.top,
                            place.right, place.bottom, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        if (control == nullptr)
            throw std::runtime_error("cannot create the calculator's controls");
        FitToDpi(control, c, font_.get(), errorFont_.get(), dpi_);
    }
    SetAccessibleNames(window_, kCalculatorNames);
    tips_ = std::make_unique<TTextBoxTips>(window_);
    for (std::size_t i = 0; i < std::size(kTextBoxes); ++i) {
        const HWND box = Control(kTextBoxes[i]);
        // No length limit: an EDIT keeps some 30000 typed or pasted characters by default.
        SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
        boxes_[i] = std::make_unique<TFocusSelection>(box);
        tips_->Add(box);
    }
    // The first operand has the focus when the window is first shown.
    focusToRestore_ = Control(EditFirstOp);
}

int TfrmCalculatorView::Scale(int pixels) const {
    return Scaled(pixels, dpi_);
}

void TfrmCalculatorView::ApplyDpi() {
    // The old fonts go once no control uses them any more.
    UniqueFont font = MakeTahoma(Scale(kFontPixels), FW_NORMAL);
    UniqueFont errorFont = MakeTahoma(Scale(kFontPixels), FW_BOLD);
    for (const ControlDesign& c : kControls) {
        const HWND control = Control(c.id);
        const RECT place = PlaceAt(c, dpi_);
        SetWindowPos(control, nullptr, place.left, place.top, place.right, place.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        FitToDpi(control, c, font.get(), errorFont.get(), dpi_);
    }
    font_ = std::move(font);
    errorFont_ = std::move(errorFont);
    InvalidateRect(window_, nullptr, TRUE);
}

void TfrmCalculatorView::OnCommand(int id, int code, HWND control) {
    switch (id) {
    case Button1:
        if (code == BN_CLICKED)
            Button1Click(control);
        break;
    case IDOK:
        // Enter: it presses the button only while the button itself has the focus.
        if (GetFocus() == Control(Button1))
            Button1Click(Control(Button1));
        break;
    case IDCANCEL: // Escape presses nothing
        break;
    default:
        if (code == EN_CHANGE && tips_)
            tips_->Update(control);
        break;
    }
}

LRESULT TfrmCalculatorView::OnCtlColor(UINT message, HDC dc, HWND control) {
    if (control != Control(EditError))
        return DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    // The error box is red on the window colour, read-only or not.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

void TfrmCalculatorView::OnActivate(bool active, bool minimized) {
    if (!active) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus))
            focusToRestore_ = focus;
        return;
    }
    if (minimized || focusToRestore_ == nullptr || !IsWindowVisible(focusToRestore_))
        return;
    // The first time the window is shown its first operand gains the focus like any other
    // box; afterwards the box is found as it was left.
    for (const auto& box : boxes_) {
        if (box->Box() == focusToRestore_ && activatedBefore_) {
            box->RestoreFocus();
            return;
        }
    }
    activatedBefore_ = true;
    SetFocus(focusToRestore_);
}

void TfrmCalculatorView::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    ApplyDpi();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The suggestion reckons with the frame at the new dpi, which the system may draw otherwise.
    SetClientSize(window_, Scale(kClientSize.cx), Scale(kClientSize.cy));
}

void TfrmCalculatorView::OnDestroy() {
    // The main and only window: closing it ends the message loop.
    PostQuitMessage(0);
}

void TfrmCalculatorView::FormCreate(TfrmCalculatorView* /*sender*/) {
    // The presenter prepares the view in its constructor and asks for both adapters.
    FOperatorList = rtl::MakeIntf<IGUISelectableList, TGUISelectableList>(Control(ComboOperators));
    FErrorEdit = rtl::MakeIntf<IGUIEdit, TGUIEdit>(Control(EditError));
    FPresenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(
        rtl::IntfPtr<ICalculatorView>(this));
}

void TfrmCalculatorView::Button1Click(HWND /*sender*/) {
    FPresenter->DoCalc();
}

std::u16string TfrmCalculatorView::FirstOperand() {
    return WindowText(Control(EditFirstOp));
}

std::u16string TfrmCalculatorView::SecondOperand() {
    return WindowText(Control(EditSecondOp));
}

void TfrmCalculatorView::SetFirstOperand(const std::u16string& text) {
    ShowText(Control(EditFirstOp), text);
}

void TfrmCalculatorView::SetSecondOperand(const std::u16string& text) {
    ShowText(Control(EditSecondOp), text);
}

rtl::IntfPtr<IGUISelectableList> TfrmCalculatorView::GetOperator() {
    return FOperatorList;
}

void TfrmCalculatorView::SetCalcResult(const std::u16string& text) {
    ShowText(Control(EditResult), text);
}

void TfrmCalculatorView::SetCalcResultReadOnly(bool readOnly) {
    SendMessageW(Control(EditResult), EM_SETREADONLY, readOnly, 0);
}

rtl::IntfPtr<IGUIEdit> TfrmCalculatorView::Error() {
    return FErrorEdit;
}

} // namespace calvaro::win32
