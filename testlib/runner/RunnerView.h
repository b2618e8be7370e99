#pragma once

#include "testlib/runner/RunnerColours.h"
#include "testlib/runner/RunnerSettings.h"
#include "testlib/runner/RunnerTexts.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace calvaro::runner {

// The runner window as its presenter sees it: what both windows can show and report. The
// window shows what it is told and hands each of the user's actions to the presenter.

// The texts a window shows in labels and boxes.
enum class TRunnerText { RunCount, Failures, Errors, Time, Status, Message, Place };
// The buttons that are not always enabled.
enum class TRunnerButton { RunAll, RunChecked, RunSelected, Stop, Copy };
// The two calls back that a run needs from the toolkit's own time.
enum class TRunnerTimer { RunStep, Clock };
enum class TCheck { Unchecked, Checked, Partial };

// A suite and its tests, each item known by its key: a suite's name, a test's full name.
struct TTreeSuite {
    struct TTest {
        std::string key;
        std::string text;
    };
    std::string key;
    std::vector<TTest> tests;
};

// What a test item shows after its name: its result and time, in its result's colour.
struct TTestResult {
    std::string result; // "OK", "Running", "Not run"; empty before the test ran
    std::string time;   // "0.012 s"; empty until it ended
    TColour colour = kPendingColour;

    bool operator==(const TTestResult&) const = default;
};

struct TProgressBar {
    int done = 0;
    int maximum = 1;  // never 0: a range of 0 to 0 is drawn as a busy indicator
    std::string text; // "3 / 9"
    TColour colour = kPassedColour;
};

// The window's client area, in the coordinates and the unit the window keeps places in.
struct TClientArea {
    TPoint position;
    TSize size;
};

// Where the window is, and where it goes back to when it is maximised or minimised.
struct TWindowPlace {
    TClientArea shown;
    TClientArea normal;
    bool maximised = false;
    bool minimised = false;
};

class IRunnerView {
public:
    virtual ~IRunnerView() = default;

    // The suites and their tests, all shown, none checked, none selected.
    virtual void ShowTree(const std::vector<TTreeSuite>& suites) = 0;
    virtual void SetItemShown(const std::string& key, bool shown) = 0;
    virtual void SetItemCheck(const std::string& key, TCheck check) = 0;
    virtual void SetResult(const std::string& test, const TTestResult& result) = 0;

    virtual void SetText(TRunnerText which, const std::string& text) = 0;
    virtual void SetEnabled(TRunnerButton which, bool enabled) = 0;
    virtual void SetOption(bool on) = 0;
    virtual void SetProgress(const TProgressBar& bar) = 0;

    // The list of failures and errors; a row is known by its place in it.
    virtual void ClearProblems() = 0;
    virtual void AddProblem(const TProblemRow& row) = 0;
    virtual void SelectProblem(int row) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;

    virtual TWindowPlace Place() const = 0;
    // Where the client area may lie for the window, frame and all, to be on the free area of
    // the screen at `around`, or of the one the window opens on.
    virtual TRect FreeArea(std::optional<TPoint> around) const = 0;
    // Without a position the window system places the window.
    virtual void SetPlace(TSize size, std::optional<TPoint> position) = 0;

    // Calls the presenter's OnTimer with `which` soon, and again every interval, until stopped.
    virtual void StartTimer(TRunnerTimer which, std::chrono::milliseconds interval) = 0;
    virtual void StopTimer(TRunnerTimer which) = 0;
    // A run has ended, stopped or not.
    virtual void RunEnded() = 0;
};

// Held by a window while it shows what it was told, so that it does not take its controls'
// notices of the change for the user's actions.
class TShowing {
public:
    explicit TShowing(bool& showing)
        : showing_(showing)
        , was_(showing) {
        showing_ = true;
    }
    ~TShowing() { showing_ = was_; }
    TShowing(const TShowing&) = delete;
    TShowing& operator=(const TShowing&) = delete;

private:
    bool& showing_;
    bool was_;
};

} // namespace calvaro::runner
