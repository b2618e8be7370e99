#pragma once

#include "testlib/runner/RunnerModel.h"
#include "testlib/runner/RunnerView.h"
#include "testlib/runner/SettingsFile.h"

#include <string>
#include <vector>

namespace calvaro::runner {

// The runner window's presenter: holds the runner and decides everything the window shows,
// which it writes through IRunnerView. The window calls it for each of the user's actions and
// for each of the timers it started; the presenter owns no event loop.
//
// The settings are read as the window opens and written whenever the option or a check box
// changes, and as the window closes, so that a failed save is said in the status line while
// the window is there to say it. The place kept is where the window goes back to when it is
// maximised or minimised.
class TRunnerPresenter {
public:
    TRunnerPresenter(IRunnerView& view, std::vector<testkit::TRegisteredSuite> suites,
                     std::string settingsPath);
    TRunnerPresenter(const TRunnerPresenter&) = delete;
    TRunnerPresenter& operator=(const TRunnerPresenter&) = delete;

    // Fills the window and puts it where it was left, fitted to its screen.
    void Open();
    // Stops a run and keeps the settings; returns why they were not kept, or nothing.
    std::string Close();

    void RunAll();
    void RunChecked();
    void RunSelected();
    // Ends the run; the tests that had not ended are shown as not run.
    void Stop();
    // From the start of a run to its end, an empty one's too.
    bool IsRunning() const noexcept { return stepping_; }

    void CheckAll();
    void CheckNone();
    // Checks the tests that failed or ended by an error in the last run, and no others.
    void CheckFailed();
    // A test's box, or a suite's, which takes its shown tests along.
    void SetChecked(const std::string& key, bool checked);
    void SetFilter(const std::string& text);
    void SetOption(bool on);

    // The tree's selected item, or none (empty).
    void Select(const std::string& key);
    // A double-click or Enter on an item runs it.
    void Activate(const std::string& key);
    // The list's selected row, or none (-1).
    void SelectProblem(int row);
    // Copies the selected failure: its test, kind, message and place.
    void Copy();

    void OnTimer(TRunnerTimer which);

private:
    void Run(std::vector<std::string> fullNames);
    void Finish();
    void Started(const std::string& fullName);
    void Ended(const testkit::TTestOutcome& outcome);
    void ShowChecks();
    void ShowProgress();
    void ShowCounts();
    void ShowButtons();
    std::string Save();

    IRunnerView& view_;
    TRunnerModel model_;
    TSettingsFile file_;
    std::string selected_;
    std::vector<TProblemRow> problems_;
    int shownProblem_ = -1;
    // A run was started and has not finished: an empty one too, which ends at its first step.
    bool stepping_ = false;
};

} // namespace calvaro::runner
