#include "view/win32/CalculatorViewU.h"

#include "logic/CalculatorPresenterU.h"
#include "view/rules/BoxLook.h"
#include "view/win32/CalculatorDesign.h"
#include "view/win32/CalculatorNames.h"
#include "view/win32/EditIntf.h"
#include "view/win32/FormWindow.h"
#include "view/win32/SelectableListIntf.h"
#include "view/win32/WideText.h"

#include <commctrl.h>
#include <iterator>
#include <stdexcept>
#include <string>

namespace calvaro::win32 {

using namespace design;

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

void TfrmCalculatorView::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlType == ODT_COMBOBOX)
        DrawOperatorItem(item, Scale(2));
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
    for (const ControlDesign& c : Controls()) {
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
    tips_->SetFont(font_.get());
    for (std::size_t i = 0; i < std::size(kTextBoxes); ++i) {
        const HWND box = Control(kTextBoxes[i]);
        // No length limit: an EDIT keeps some 30000 typed or pasted characters by default.
        SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
        boxes_[i] = std::make_unique<TTextBoxPort>(box, *tips_);
        tips_->Add(box);
    }
    button_ = std::make_unique<TPushButtonPort>(Control(Button1));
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
    for (const ControlDesign& c : Controls()) {
        const HWND control = Control(c.id);
        const RECT place = PlaceAt(c, dpi_);
        SetWindowPos(control, nullptr, place.left, place.top, place.right, place.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        FitToDpi(control, c, font.get(), errorFont.get(), dpi_);
    }
    tips_->SetFont(font.get());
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
    case IDOK:     // Enter elsewhere than on the button presses nothing
    case IDCANCEL: // nor does Escape
        break;
    }
}

namespace {

COLORREF ColourOf(BoxColour colour) {
    switch (colour) {
    case BoxColour::Red:
        return RGB(255, 0, 0);
    case BoxColour::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case BoxColour::Window:
        break;
    }
    return GetSysColor(COLOR_WINDOW);
}

} // namespace

LRESULT TfrmCalculatorView::OnCtlColor(UINT message, HDC dc, HWND control) {
    // A read-only EDIT asks as a static control does, and would be drawn in its grey.
    const int id = GetDlgCtrlID(control);
    if (id == Label2 || id == ComboOperators)
        return DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    const bool readOnly = (GetWindowLongW(control, GWL_STYLE) & ES_READONLY) != 0;
    const BoxColours colours = ColoursOf(id == EditError, readOnly);
    SetTextColor(dc, ColourOf(colours.text));
    SetBkColor(dc, ColourOf(colours.background));
    // The system's brushes of its colours are its own; nothing to free.
    return reinterpret_cast<LRESULT>(
        GetSysColorBrush(colours.background == BoxColour::Window ? COLOR_WINDOW : COLOR_BTNFACE));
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
    // The box's rule tells the first activation, which selects, from a return.
    for (const auto& box : boxes_) {
        if (box->Box() == focusToRestore_) {
            box->FocusWithWindow();
            return;
        }
    }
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
    // The system destroys the tool tip window with its owner.
    tips_->WindowGone();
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
