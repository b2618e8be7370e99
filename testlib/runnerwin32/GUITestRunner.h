#pragma once

#include "testlib/runner/RunnerView.h"
#include "testlib/runnerwin32/RunnerDesign.h"
#include "testlib/runnerwin32/RunnerTree.h"
#include "testlib/testkit/RegisteredTests.h"
#include "view/win32/CalvaroApplication.h"
#include "view/win32/Handles.h"

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace calvaro::runner {
class TRunnerPresenter;
}

namespace calvaro::win32 {

// The runner window over native controls: the suites and tests in a tree with a check box
// each, the run buttons, the progress bar, the counts and the time, the failures and errors
// with the selected one's message and place, the status line. A view of the runner
// presenter, as the Qt window is one: it shows what it is told and passes on what the user
// does. The program's only window: closing it ends the message loop.
class TGUITestRunner : public TWindowBase, public TRunnerControls, public runner::IRunnerView {
public:
    // The registered tests, with the settings in the runner's own file.
    explicit TGUITestRunner(HINSTANCE instance);
    TGUITestRunner(HINSTANCE instance, std::vector<testkit::TRegisteredSuite> suites,
                   std::string settingsPath);
    ~TGUITestRunner() override;
    TGUITestRunner(const TGUITestRunner&) = delete;
    TGUITestRunner& operator=(const TGUITestRunner&) = delete;

    HWND Handle() const noexcept override { return window_; }
    HWND Control(ControlId id) const noexcept { return GetDlgItem(window_, id); }
    bool IsRunning() const noexcept;

private:
    template <class Form> friend LRESULT CALLBACK FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool OnCreate();
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    LRESULT OnTreeNotify(const NMHDR& header);
    void OnActivate(bool active);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnTreeDoubleClick();
    void TakeChecks();
    void ApplyDpi();
    runner::TClientArea ClientArea() const;
    void KeepNormalPlace();

    // IRunnerView
    void ShowTree(const std::vector<runner::TTreeSuite>& suites) override;
    void SetItemShown(const std::string& key, bool shown) override;
    void SetItemCheck(const std::string& key, runner::TCheck check) override;
    void SetResult(const std::string& test, const runner::TTestResult& result) override;
    void SetText(runner::TRunnerText which, const std::string& text) override;
    void SetEnabled(runner::TRunnerButton which, bool enabled) override;
    void SetOption(bool on) override;
    void SetProgress(const runner::TProgressBar& bar) override;
    void ClearProblems() override;
    void AddProblem(const runner::TProblemRow& row) override;
    void SelectProblem(int row) override;
    void CopyToClipboard(const std::string& text) override;
    runner::TWindowPlace Place() const override;
    runner::TRect FreeArea(std::optional<runner::TPoint> around) const override;
    void SetPlace(runner::TSize size, std::optional<runner::TPoint> position) override;
    void StartTimer(runner::TRunnerTimer which, std::chrono::milliseconds interval) override;
    void StopTimer(runner::TRunnerTimer which) override;
    void RunEnded() override;

    static constexpr UINT_PTR kRunTimer = 1;
    static constexpr UINT_PTR kClockTimer = 2;

    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    UniqueFont font_;
    HWND focusToRestore_ = nullptr;
    // Where the window goes back to when it is maximised or minimised.
    runner::TClientArea normal_;
    TRunnerTree tree_;
    // While the window changes the list of failures itself, its notices are not the user's.
    bool showing_ = false;
    std::unique_ptr<runner::TRunnerPresenter> presenter_;
};

} // namespace calvaro::win32
