#pragma once

#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"
#include "rtl/NoRefCountObject.h"
#include "view/win32/CalvaroApplication.h"
#include "view/win32/Handles.h"
#include "view/win32/PushButtonPort.h"
#include "view/win32/TextBoxPort.h"

#include <array>
#include <memory>
#include <windows.h>

namespace calvaro::win32 {

// The calculator's only window, over native controls: shows what the presenter writes and
// hands every press of its button to the presenter. Not reference counted: the presenter's
// reference to it as the view neither keeps it alive nor frees it.
class TfrmCalculatorView : public TWindowBase, public rtl::TNoRefCountObject<ICalculatorView> {
public:
    // The controls' identifiers, in the tab order.
    enum ControlId : int {
        EditFirstOp = 100,
        EditSecondOp,
        ComboOperators,
        Button1,
        EditResult,
        EditError,
        Label2,
    };

    explicit TfrmCalculatorView(HINSTANCE instance);
    ~TfrmCalculatorView() override;

    HWND Handle() const noexcept override { return window_; }
    HWND Control(ControlId id) const noexcept { return GetDlgItem(window_, id); }
    HWND ToolTips() const noexcept { return tips_ ? tips_->Handle() : nullptr; }

    std::u16string FirstOperand() override;
    std::u16string SecondOperand() override;
    void SetFirstOperand(const std::u16string& text) override;
    void SetSecondOperand(const std::u16string& text) override;
    rtl::IntfPtr<IGUISelectableList> GetOperator() override;
    void SetCalcResult(const std::u16string& text) override;
    void SetCalcResultReadOnly(bool readOnly) override;
    rtl::IntfPtr<IGUIEdit> Error() override;

private:
    template <class Form> friend LRESULT CALLBACK FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The message handlers.
    bool OnCreate();
    void OnCommand(int id, int code, HWND control);
    LRESULT OnCtlColor(UINT message, HDC dc, HWND control);
    void OnMeasureItem(MEASUREITEMSTRUCT& item) const;
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    void OnActivate(bool active, bool minimized);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnDestroy();

    // The event handlers.
    void FormCreate(TfrmCalculatorView* sender);
    void Button1Click(HWND sender);

    // The controls, with their fonts, places and sizes at the window's dpi.
    void CreateControls();
    // Fonts, places and sizes again, at the window's new dpi.
    void ApplyDpi();
    int Scale(int pixels) const;

    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    UniqueFont font_;
    UniqueFont errorFont_;
    std::unique_ptr<TTextBoxTips> tips_;
    std::array<std::unique_ptr<TTextBoxPort>, 4> boxes_;
    std::unique_ptr<TPushButtonPort> button_;
    // The control that had the focus when the window was left; given it back on return.
    HWND focusToRestore_ = nullptr;
    // Members go in reverse declaration order, so the references are dropped as FErrorEdit,
    // FOperatorList, FPresenter, after the controls (the destructor destroys the window).
    // Neither adapter touches its control when destroyed, and the presenter only releases
    // its service and its non-counting reference to this window.
    rtl::IntfPtr<ICalculatorPresenter> FPresenter;
    rtl::IntfPtr<IGUISelectableList> FOperatorList;
    rtl::IntfPtr<IGUIEdit> FErrorEdit;
};

} // namespace calvaro::win32
