#pragma once

#include "testlib/runner/RunnerTexts.h"
#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/TestOutcome.h"
#include "view/win32/CalvaroApplication.h"
#include "view/win32/Handles.h"

#include <commctrl.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace calvaro::runner {
class TRunnerModel;
class TSettingsFile;
} // namespace calvaro::runner

namespace calvaro::win32 {

// The runner window over native controls, a view of the runner as the Qt one is: the suites
// and tests in a tree with a check box each, runs of all, of the checked or of the selected
// ones, each test in a process of its own while the window goes on answering; a progress bar
// that turns red on a failure or an error, the counts and times, the failures and errors
// with the selected one's message and place. A filter narrows the tree, and runs, to the
// tests whose names contain its text. Keeps its option, the check boxes, its size and place
// in its settings file; when it cannot keep them it starts with its defaults, leaves the file
// alone and says so in its status line. The program's only window: closing it ends the
// message loop.
class TGUITestRunner : public TWindowBase {
public:
    // The controls' identifiers, in the tab order.
    enum ControlId : int {
        FilterEdit = 100,
        CheckAllButton,
        CheckNoneButton,
        CheckFailedButton,
        FailIfNoChecksBox,
        TestTree,
        RunAllButton,
        RunCheckedButton,
        RunSelectedButton,
        StopButton,
        ProgressBar,
        RunLabel,
        FailuresLabel,
        ErrorsLabel,
        TimeLabel,
        ProblemList,
        MessageView,
        PlaceView,
        CopyButton,
        StatusLabel,
    };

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
    // What a test item shows after its name, and in which colour.
    struct TShownResult {
        std::string text;
        COLORREF colour = 0;
    };

    template <class Form> friend LRESULT CALLBACK FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The message handlers.
    bool OnCreate();
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    void OnTimer(UINT_PTR timer);
    void OnActivate(bool active);
    void OnSize(int width, int height);
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnClose();
    void OnDestroy();

    // What the user asks for.
    void RunAll();
    void RunChecked();
    void RunSelected();
    void Stop();
    void CheckAll();
    void CheckNone();
    void CheckFailed();
    void CopyProblem();

    void CreateControls();
    void ApplyDpi();
    void Layout();
    // Between pixels at the window's dpi and at 96 dpi.
    int Scale(int pixels) const;
    int Unscale(int pixels) const;

    void FillTree();
    void ShowTestItem(const std::string& fullName);
    void ShowChecks();
    // The tree's check boxes as the user left them, told to the runner.
    void TakeChecks();
    LRESULT OnTreeCustomDraw(NMTVCUSTOMDRAW& draw) const;
    void OnTreeDoubleClick();
    void ApplyFilter();
    void ShowProgress();
    void Run(std::vector<std::string> fullNames);
    void Advance();
    void Finish();
    void ShowStart(const std::string& fullName);
    void ShowOutcome(const testkit::TTestOutcome& outcome);
    void ShowCounts();
    void ShowTime();
    void ShowProblem(int row);
    void SetFailed(bool failed);
    void EnableRunButtons();
    void LoadSettings();
    void SaveSettings();

    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    UniqueFont font_;
    HWND focusToRestore_ = nullptr;
    // What the window shows and runs; the window only shows it.
    std::unique_ptr<runner::TRunnerModel> model_;
    std::unique_ptr<runner::TSettingsFile> settingsFile_;
    // The tree's items by full name (tests) or name (suites); only the shown ones.
    std::map<std::string, HTREEITEM> items_;
    std::map<std::string, TShownResult> results_;
    // The rows of the list of failures and errors, in its order.
    std::vector<runner::TProblemRow> problems_;
};

} // namespace calvaro::win32
