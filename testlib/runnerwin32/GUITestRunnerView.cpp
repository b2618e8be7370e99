/*
 * Carries the presenter's instructions to the native controls and answers its questions about
 * where the window stands. Texts arrive as narrow strings and are widened on the way to a control.
 * Places and sizes are exchanged in pixels at 96 dpi and describe the client area, so they pass
 * through the current dpi_ and the window frame in both directions. Calls about the tree go
 * straight to tree_. Two members carry state between calls: showing_, which covers changes made to
 * the list of failures by code, and normal_, which KeepNormalPlace must refresh while the window
 * is neither maximised nor minimised, for Place to report.
 */
#include "testlib/runnerwin32/GUITestRunner.h"

#include <algorithm>
#include <cstring>
#include <windowsx.h>

// How the native runner window shows what the presenter tells it, and what it reports.
namespace calvaro::win32 {

namespace {

using runner::TRunnerButton;
using runner::TRunnerText;
using runner::TRunnerTimer;
using runner::TShowing;

// Puts a text on the clipboard, as the user would paste it.
void PutOnClipboard(HWND owner, const std::wstring& text) {
    // This fails while another window holds the clipboard open; the text is then dropped and there
    // is nothing to close.
    if (!OpenClipboard(owner))
        return;
    // Emptying also makes the owner window the clipboard's owner, which has to happen before data
    // is set.
    EmptyClipboard();
    // The extra character is the terminating null that CF_UNICODETEXT needs: "ab" takes 3 * 2 = 6
    // bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        void* locked = GlobalLock(memory);
        if (locked != nullptr) {
            std::memcpy(locked, text.c_str(), bytes);
            GlobalUnlock(memory);
        }
        // The clipboard owns the memory once it took it.
        if (locked == nullptr || SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

// The table is indexed by the enumerator's value, so its order must follow TRunnerButton.
TRunnerControls::ControlId ButtonId(TRunnerButton which) {
    constexpr TRunnerControls::ControlId kIds[] = {
        TRunnerControls::RunAllButton, TRunnerControls::RunCheckedButton,
        TRunnerControls::RunSelectedButton, TRunnerControls::StopButton,
        TRunnerControls::CopyButton};
    return kIds[static_cast<int>(which)];
}

TRunnerControls::ControlId TextId(TRunnerText which) {
    constexpr TRunnerControls::ControlId kIds[] = {
        TRunnerControls::RunLabel,  TRunnerControls::FailuresLabel, TRunnerControls::ErrorsLabel,
        TRunnerControls::TimeLabel, TRunnerControls::StatusLabel,   TRunnerControls::MessageView,
        TRunnerControls::PlaceView};
    return kIds[static_cast<int>(which)];
}

} // namespace

void TGUITestRunner::ShowTree(const std::vector<runner::TTreeSuite>& suites) {
    tree_.Show(suites);
}

void TGUITestRunner::SetItemShown(const std::string& key, bool shown) {
    tree_.SetShown(key, shown);
}

void TGUITestRunner::SetItemCheck(const std::string& key, runner::TCheck check) {
    tree_.SetCheck(key, check);
}

void TGUITestRunner::SetResult(const std::string& test, const runner::TTestResult& result) {
    tree_.SetResult(test, result);
}

void TGUITestRunner::SetText(TRunnerText which, const std::string& text) {
    SetWindowTextW(Control(TextId(which)),
                   (which == TRunnerText::Message ? WideLines(text) : Wide(text)).c_str());
}

void TGUITestRunner::SetEnabled(TRunnerButton which, bool enabled) {
    EnableWindow(Control(ButtonId(which)), enabled);
    // A button that is switched off with the focus on it hands the focus on, so that the
    // keyboard still reaches the window.
    const HWND focus = GetFocus();
    // Focus is left alone when this thread has none, when it rests on an enabled control, or when
    // it is outside this window. The test looks at the focused control and not at the button just
    // changed, so enabling Stop can also pick up focus left on a disabled button.
    if (focus == nullptr || IsWindowEnabled(focus) || !IsChild(window_, focus))
        return;
    // Stop is preferred when it is enabled; if neither button is, the focus stays where it was.
    for (const ControlId id : {StopButton, RunAllButton}) {
        if (IsWindowEnabled(Control(id))) {
            SetFocus(Control(id));
            return;
        }
    }
}

void TGUITestRunner::SetOption(bool on) {
    Button_SetCheck(Control(FailIfNoChecksBox), on ? BST_CHECKED : BST_UNCHECKED);
}

void TGUITestRunner::SetProgress(const runner::TProgressBar& bar) {
    const HWND control = Control(ProgressBar);
    // The range goes first because the control clamps a position to its current range: with an old
    // maximum of 10, a position of 20 out of 50 would stop at 10.
    SendMessageW(control, PBM_SETRANGE32, 0, bar.maximum);
    SendMessageW(control, PBM_SETPOS, static_cast<WPARAM>(bar.done), 0);
    SendMessageW(control, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(ColourRef(bar.colour)));
    SetWindowTextW(control, Wide(bar.text).c_str());
}

void TGUITestRunner::ClearProblems() {
    const TShowing showing(showing_);
    ListView_DeleteAllItems(Control(ProblemList));
}

void TGUITestRunner::AddProblem(const runner::TProblemRow& row) {
    const TShowing showing(showing_);
    const HWND list = Control(ProblemList);
    // Rows are appended, so the first problem is row 0 and the next row 1, the numbering
    // SelectProblem relies on.
    const int at = ListView_GetItemCount(list);
    // The list view takes a pointer to non-const text, hence the local copy; it keeps its own copy
    // of the characters.
    std::wstring test = Wide(row.test);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = at;
    item.pszText = test.data();
    ListView_InsertItem(list, &item);
    std::wstring kind = Wide(row.kind);
    std::wstring summary = Wide(row.summary);
    // Columns 1 and 2 can be filled only once the row exists.
    ListView_SetItemText(list, at, 1, kind.data());
    ListView_SetItemText(list, at, 2, summary.data());
}

void TGUITestRunner::SelectProblem(int row) {
    const HWND list = Control(ProblemList);
    // The search gives -1 when nothing is selected, so asking for row -1 then also ends here.
    if (ListView_GetNextItem(list, -1, LVNI_SELECTED) == row)
        return;
    const TShowing showing(showing_);
    if (row < 0) {
        // Item -1 means all rows, so this clears the whole selection.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    } else {
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void TGUITestRunner::CopyToClipboard(const std::string& text) {
    PutOnClipboard(window_, WideLines(text));
}

runner::TClientArea TGUITestRunner::ClientArea() const {
    // In pixels at 96 dpi, in screen coordinates.
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT frame = RunnerFrame(dpi_);
    // The frame's left and top are offsets from the client area. At 96 dpi, a frame of (-8, -31,
    // 8, 8) and a window of (100, 100, 916, 739) give a client area at (108, 131), 800 by 600.
    return {{Unscale(outer.left - frame.left, dpi_), Unscale(outer.top - frame.top, dpi_)},
            {Unscale(outer.right - outer.left - (frame.right - frame.left), dpi_),
             Unscale(outer.bottom - outer.top - (frame.bottom - frame.top), dpi_)}};
}

void TGUITestRunner::KeepNormalPlace() {
    // The window's own record of where it goes back to, in screen coordinates: the system's
    // (GetWindowPlacement) is in workspace coordinates on Windows, which are not the
    // screen's with a taskbar at the top or left, and in screen coordinates under Wine.
    if (!IsIconic(window_) && !IsZoomed(window_))
        normal_ = ClientArea();
}

runner::TWindowPlace TGUITestRunner::Place() const {
    return {ClientArea(), normal_, IsZoomed(window_) != FALSE, IsIconic(window_) != FALSE};
}

runner::TRect TGUITestRunner::FreeArea(std::optional<runner::TPoint> around) const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    // Without a point to look around, the window's own top left corner picks the monitor.
    const POINT at = around ? POINT{Scale(around->x, dpi_), Scale(around->y, dpi_)}
                            : POINT{outer.left, outer.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // A point off every screen still finds the nearest monitor.
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT frame = RunnerFrame(dpi_);
    const RECT& work = monitor.rcWork;
    // The frame is taken off so that a client area that fits the result also fits the work area
    // with its frame on. With the same frame, a work area of 1920 by 1040 at the origin gives (8,
    // 31), 1904 by 1001.
    return {Unscale(work.left - frame.left, dpi_), Unscale(work.top - frame.top, dpi_),
            Unscale(work.right - work.left - (frame.right - frame.left), dpi_),
            Unscale(work.bottom - work.top - (frame.bottom - frame.top), dpi_)};
}

// The reverse of ClientArea: size and position are scaled first, then the frame, already in real
// pixels, is added.
void TGUITestRunner::SetPlace(runner::TSize size, std::optional<runner::TPoint> position) {
    const RECT frame = RunnerFrame(dpi_);
    const int width = Scale(size.width, dpi_) + frame.right - frame.left;
    const int height = Scale(size.height, dpi_) + frame.bottom - frame.top;
    if (position)
        SetWindowPos(window_, nullptr, Scale(position->x, dpi_) + frame.left,
                     Scale(position->y, dpi_) + frame.top, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window_, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Starting a timer that is already running replaces it with the new interval. An interval of 0 is
// raised to the system's minimum.
void TGUITestRunner::StartTimer(TRunnerTimer which, std::chrono::milliseconds interval) {
    // The timer's messages come after input and painting, so the window answers while it runs.
    SetTimer(window_, which == TRunnerTimer::RunStep ? kRunTimer : kClockTimer,
             std::max(static_cast<UINT>(interval.count()), static_cast<UINT>(USER_TIMER_MINIMUM)),
             nullptr);
}

// A timer message already in the queue is not withdrawn, so one may still arrive after this.
void TGUITestRunner::StopTimer(TRunnerTimer which) {
    KillTimer(window_, which == TRunnerTimer::RunStep ? kRunTimer : kClockTimer);
}

void TGUITestRunner::RunEnded() {}

} // namespace calvaro::win32
