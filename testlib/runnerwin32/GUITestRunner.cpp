#include "testlib/runnerwin32/GUITestRunner.h"

#include "testlib/runner/RunnerPresenter.h"
#include "view/win32/FormWindow.h"

#include <stdexcept>
#include <windowsx.h>

namespace calvaro::win32 {

namespace {

using runner::TRunnerButton;
using runner::TRunnerText;
using runner::TRunnerTimer;

constexpr wchar_t kClassName[] = L"CalvaroTestRunner";
constexpr wchar_t kCaption[] = L"CalvaroTests";

// Posted by the tree's click or key on a check box, read once the tree has changed it.
constexpr UINT kTakeChecksMessage = WM_APP + 1;

// The item under the mouse when the message being handled was sent, and where on it.
HTREEITEM ItemAtMessage(HWND tree, UINT& where) {
    const DWORD at = GetMessagePos();
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ScreenToClient(tree, &hit.pt);
    const HTREEITEM item = TreeView_HitTest(tree, &hit);
    where = hit.flags;
    return item;
}

} // namespace

TGUITestRunner::TGUITestRunner(HINSTANCE instance)
    : TGUITestRunner(instance, testkit::TRegisteredTests::List(), runner::SettingsPath()) {}

TGUITestRunner::TGUITestRunner(HINSTANCE instance, std::vector<testkit::TRegisteredSuite> suites,
                               std::string settingsPath)
    : presenter_(std::make_unique<runner::TRunnerPresenter>(
          static_cast<runner::IRunnerView&>(*this), std::move(suites), std::move(settingsPath))) {
    RegisterFormClass(instance, kClassName, FormWindowProc<TGUITestRunner>);
    CreateWindowExW(kRunnerWindowExStyle, kClassName, kCaption, kRunnerWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (window_ == nullptr)
        throw std::runtime_error("cannot create the runner's window");
}

TGUITestRunner::~TGUITestRunner() {
    // The controls go with the window, before the presenter that they show.
    if (window_ != nullptr)
        DestroyWindow(window_);
}

bool TGUITestRunner::IsRunning() const noexcept {
    return presenter_->IsRunning();
}

LRESULT TGUITestRunner::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_TIMER:
        if (wParam == kRunTimer || wParam == kClockTimer)
            presenter_->OnTimer(wParam == kRunTimer ? TRunnerTimer::RunStep : TRunnerTimer::Clock);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SIZE:
        LayoutRunnerControls(window_, dpi_);
        KeepNormalPlace();
        return 0;
    case WM_MOVE:
        KeepNormalPlace();
        return 0;
    case WM_GETMINMAXINFO: {
        const SIZE minimum = MinimumRunnerSize(window_, dpi_);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimum.cx, minimum.cy};
        return 0;
    }
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_.get());
    case kTakeChecksMessage:
        TakeChecks();
        return 0;
    case WM_CLOSE:
        // A failed save is in the status line until the window goes.
        presenter_->Close();
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        KillTimer(window_, kRunTimer);
        KillTimer(window_, kClockTimer);
        // The program's only window: closing it ends the message loop.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool TGUITestRunner::OnCreate() {
    dpi_ = GetDpiForWindow(window_);
    CreateRunnerControls(window_);
    tree_.Attach(Control(TestTree));
    ApplyDpi();
    presenter_->Open();
    return true;
}

void TGUITestRunner::ApplyDpi() {
    // The old font goes once no control uses it any more.
    UniqueFont font = RunnerFont(dpi_);
    SetRunnerFont(window_, font.get());
    font_ = std::move(font);
    LayoutRunnerControls(window_, dpi_);
    InvalidateRect(window_, nullptr, TRUE);
}

void TGUITestRunner::OnActivate(bool active) {
    // The control that had the focus when the window was left has it again on return; the
    // tree has it first.
    const HWND focus = GetFocus();
    if (!active) {
        if (focus != nullptr && IsChild(window_, focus))
            focusToRestore_ = focus;
        return;
    }
    SetFocus(focusToRestore_ != nullptr && IsWindowEnabled(focusToRestore_) ? focusToRestore_
                                                                            : Control(TestTree));
}

void TGUITestRunner::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    ApplyDpi();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TGUITestRunner::OnCommand(int id, int code) {
    runner::TRunnerPresenter& p = *presenter_;
    if (code == BN_CLICKED) {
        switch (id) {
        case RunAllButton:
            return p.RunAll();
        case RunCheckedButton:
            return p.RunChecked();
        case RunSelectedButton:
            return p.RunSelected();
        case StopButton:
            return p.Stop();
        case CheckAllButton:
            return p.CheckAll();
        case CheckNoneButton:
            return p.CheckNone();
        case CheckFailedButton:
            return p.CheckFailed();
        case CopyButton:
            return p.Copy();
        case FailIfNoChecksBox:
            return p.SetOption(Button_GetCheck(Control(FailIfNoChecksBox)) == BST_CHECKED);
        }
    }
    if (id == FilterEdit && code == EN_CHANGE)
        p.SetFilter(Utf8(Control(FilterEdit)));
    // Enter and Escape (IDOK, IDCANCEL) press nothing: the window is not a dialog to end.
}

LRESULT TGUITestRunner::OnNotify(const NMHDR& header) {
    if (header.idFrom == TestTree)
        return OnTreeNotify(header);
    if (header.idFrom != ProblemList)
        return 0;
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (!showing_ && (change.uChanged & LVIF_STATE) &&
            ((change.uNewState ^ change.uOldState) & LVIS_SELECTED))
            presenter_->SelectProblem(
                ListView_GetNextItem(Control(ProblemList), -1, LVNI_SELECTED));
        return 0;
    }
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == 'C' &&
            GetKeyState(VK_CONTROL) < 0)
            presenter_->Copy();
        return 0;
    }
    return 0;
}

LRESULT TGUITestRunner::OnTreeNotify(const NMHDR& header) {
    switch (header.code) {
    case NM_CLICK:
        // The box may change after the click's notice: the boxes are read afterwards.
        PostMessageW(window_, kTakeChecksMessage, 0, 0);
        return 0;
    case TVN_KEYDOWN:
        if (reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey == VK_SPACE)
            PostMessageW(window_, kTakeChecksMessage, 0, 0);
        return 0;
    case NM_DBLCLK:
        OnTreeDoubleClick();
        return TRUE; // the suite stays open: no toggle of its own
    case TVN_SELCHANGEDW:
        if (!tree_.Rebuilding())
            presenter_->Select(
                tree_.Selected(reinterpret_cast<const NMTREEVIEWW&>(header).itemNew.hItem));
        return 0;
    case NM_CUSTOMDRAW:
        return tree_.CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(const_cast<NMHDR&>(header)));
    }
    return 0;
}

void TGUITestRunner::OnTreeDoubleClick() {
    // A double-click runs a suite and leaves it open on its results.
    const HWND tree = Control(TestTree);
    UINT where = 0;
    const HTREEITEM item = ItemAtMessage(tree, where);
    if (item == nullptr || !(where & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)))
        return;
    TreeView_SelectItem(tree, item);
    TreeView_Expand(tree, item, TVE_EXPAND);
    presenter_->Activate(tree_.KeyOf(item));
}

void TGUITestRunner::TakeChecks() {
    for (const auto& [key, checked] : tree_.ChangedChecks())
        presenter_->SetChecked(key, checked);
}

} // namespace calvaro::win32
