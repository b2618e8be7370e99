// The runner window's presenter against a window in memory: what each kind of run covers and
// shows, Stop, a crash and a hang, an empty run, the buttons through a run, the failure shown
// and copied, and the checks and the filter. The probes are tests that this program runs in
// its own children.
#include "autotests/testprogram/RunnerPresenterFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <vector>

using calvaro::fakes::MemoryRunnerView;
using calvaro::runner::TCheck;
using calvaro::runner::TRunnerButton;
using calvaro::runner::TRunnerPresenter;
using calvaro::runner::TRunnerText;
using calvaro::runner::TRunnerTimer;
using calvaro::runnertest::Names;
using calvaro::runnertest::RunnerPresenter;

namespace {

const Names kAll = {"Alpha.Passes", "Alpha.Fails",  "Beta.Passes",
                    "Beta.Throws",  "Beta.Crashes", "Beta.Hangs"};

TEST_F(RunnerPresenter, OpensOnTheTreeWithEveryTestCheckedAndNothingRun) {
    Open();
    ASSERT_EQ(view_.tree.size(), 2u);
    EXPECT_EQ(view_.tree[1].key, "Beta");
    EXPECT_EQ(view_.tree[1].tests[3].key, "Beta.Hangs");
    EXPECT_EQ(view_.tree[1].tests[3].text, "Hangs");
    EXPECT_EQ(view_.checks["Alpha"], TCheck::Checked);
    EXPECT_EQ(view_.checks["Beta.Hangs"], TCheck::Checked);
    EXPECT_EQ(view_.progress.text, "0 / 6"); // what Run All would run
    EXPECT_EQ(Counts(), "Tests run: 0, Failures: 0, Errors: 0");
    EXPECT_EQ(view_.texts[TRunnerText::Time], "Time: 0.000 s");
    EXPECT_EQ(view_.texts[TRunnerText::Status], "");
    // Nothing selected: nothing for Run Selected to run.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(view_.enabled[TRunnerButton::Copy]);
}

struct RunCase {
    const char* name;
    const char* filter;
    const char* unchecked; // a test or a suite unchecked before the run
    const char* selected;
    void (TRunnerPresenter::*run)();
    std::map<std::string, std::string> results;
    const char* counts;
};

TEST_F(RunnerPresenter, EachKindOfRunRunsAndShowsWhatItsButtonAndTheFilterSay) {
    using P = TRunnerPresenter;
    // clang-format off
    const RunCase cases[] = {
        // Runs what the filter hides, or what is unchecked: wrong coverage.
        {"all on a filter", "alpha", "Alpha.Passes", "", &P::RunAll,
         {{"Alpha.Passes", "OK"}, {"Alpha.Fails", "Failure"}}, "Tests run: 2, Failures: 1, Errors: 0"},
        {"checked", "", "Beta", "", &P::RunChecked,
         {{"Alpha.Passes", "OK"}, {"Alpha.Fails", "Failure"}}, "Tests run: 2, Failures: 1, Errors: 0"},
        {"checked on a filter", "passes", "Alpha.Passes", "", &P::RunChecked,
         {{"Beta.Passes", "OK"}}, "Tests run: 1, Failures: 0, Errors: 0"},
        // A suite selected runs its shown tests only.
        {"a selected suite", "es", "", "Beta", &P::RunSelected,
         {{"Beta.Passes", "OK"}, {"Beta.Crashes", "Error"}}, "Tests run: 2, Failures: 0, Errors: 1"},
        {"a selected test", "", "", "Beta.Throws", &P::RunSelected,
         {{"Beta.Throws", "Error"}}, "Tests run: 1, Failures: 0, Errors: 1"},
        // The selected test hidden by the filter: nothing runs.
        {"a hidden selected test", "alpha", "", "Beta.Throws", &P::RunSelected,
         {}, "Tests run: 0, Failures: 0, Errors: 0"},
    };
    // clang-format on
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        view_ = MemoryRunnerView();
        TRunnerPresenter& presenter = Open();
        presenter.SetFilter(c.filter);
        if (*c.unchecked)
            presenter.SetChecked(c.unchecked, false);
        if (*c.selected)
            presenter.Select(c.selected);
        (presenter.*c.run)();
        RunToEnd();
        EXPECT_EQ(Results(), c.results);
        EXPECT_EQ(Counts(), c.counts);
        EXPECT_EQ(view_.runsFinished, 1);
        EXPECT_TRUE(view_.timers.empty()) << "a timer left running";
        const int run = static_cast<int>(c.results.size());
        EXPECT_EQ(view_.progress.text, std::to_string(run) + " / " + std::to_string(run));
    }
}

TEST_F(RunnerPresenter, ShowsTheFirstFailureAtTheEndOnARedBarAndCopiesTheSelectedOne) {
    TRunnerPresenter& presenter = Open();
    presenter.SetFilter("alpha");
    presenter.RunAll();
    RunToEnd();
    ASSERT_EQ(view_.problems.size(), 1u);
    EXPECT_EQ(view_.problems[0].test, "Alpha.Fails");
    EXPECT_EQ(view_.selectedProblem, 0);
    EXPECT_EQ(view_.texts[TRunnerText::Message], view_.problems[0].message);
    EXPECT_NE(view_.texts[TRunnerText::Place].find("RunnerProbes.h:"), std::string::npos)
        << view_.texts[TRunnerText::Place];
    EXPECT_EQ(view_.progress.colour.red, calvaro::runner::kFailedColour.red);
    EXPECT_EQ(view_.results["Alpha.Fails"].colour.red, calvaro::runner::kFailedColour.red);
    EXPECT_EQ(view_.results["Alpha.Passes"].time.back(), 's');
    EXPECT_TRUE(view_.enabled[TRunnerButton::Copy]);
    presenter.Copy();
    EXPECT_EQ(view_.clipboard, view_.problems[0].copy);

    // No row selected: nothing to show or copy.
    presenter.SelectProblem(-1);
    view_.clipboard.clear();
    presenter.Copy();
    EXPECT_EQ(view_.clipboard, "");
    EXPECT_EQ(view_.texts[TRunnerText::Message], "");
    EXPECT_FALSE(view_.enabled[TRunnerButton::Copy]);

    // The next run starts from nothing and stays green while it passes.
    presenter.SetFilter("passes");
    presenter.RunAll();
    EXPECT_TRUE(view_.problems.empty());
    RunToEnd();
    EXPECT_EQ(Results(),
              (std::map<std::string, std::string>{{"Alpha.Passes", "OK"}, {"Beta.Passes", "OK"}}));
    EXPECT_EQ(view_.progress.colour.green, calvaro::runner::kPassedColour.green);
    EXPECT_FALSE(view_.enabled[TRunnerButton::Copy]);
}

TEST_F(RunnerPresenter, TheButtonsFollowTheRunAndStopLeavesTheRestNotRun) {
    TRunnerPresenter& presenter = Open();
    presenter.Select("Beta");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    presenter.RunSelected();
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, true}));
    presenter.RunAll(); // a second run does not start over the first
    RunUntil("Beta.Hangs", "Running");
    const std::string time = view_.texts[TRunnerText::Time];
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    presenter.OnTimer(TRunnerTimer::Clock);
    EXPECT_NE(view_.texts[TRunnerText::Time], time) << "the time stands while a test runs";

    presenter.Stop();
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(view_.results["Beta.Hangs"].result, "Not run");
    EXPECT_EQ(view_.results["Alpha.Passes"].result, ""); // not in this run
    EXPECT_EQ(view_.progress.text, "3 / 4");
    EXPECT_TRUE(view_.timers.empty());
    EXPECT_EQ(view_.runsFinished, 1);
    // The failures met before the stop are shown.
    EXPECT_EQ(view_.selectedProblem, 0);

    presenter.Select("");
    EXPECT_FALSE(view_.enabled[TRunnerButton::RunSelected]);
    presenter.Activate("Alpha.Passes"); // a double-click runs the item
    RunToEnd();
    EXPECT_EQ(Results(), (std::map<std::string, std::string>{{"Alpha.Passes", "OK"}}));
}

TEST_F(RunnerPresenter, ACrashAndAHangAreErrorsAndTheRunGoesOn) {
    setenv("CALVARO_TEST_TIMEOUT", "1", 1);
    TRunnerPresenter& presenter = Open();
    presenter.SetFilter("beta");
    presenter.RunAll();
    RunToEnd();
    EXPECT_EQ(Counts(), "Tests run: 4, Failures: 0, Errors: 3");
    ASSERT_EQ(view_.problems.size(), 3u);
    EXPECT_EQ(view_.problems[1].test, "Beta.Crashes");
    EXPECT_EQ(view_.problems[1].summary.rfind("SIGABRT", 0), 0u) << view_.problems[1].summary;
    EXPECT_EQ(view_.problems[2].test, "Beta.Hangs");
    EXPECT_NE(view_.problems[2].message.find("timed out"), std::string::npos);
}

TEST_F(RunnerPresenter, AnEmptyRunEndsAtOnceAtNoneOfNone) {
    TRunnerPresenter& presenter = Open();
    presenter.CheckNone();
    presenter.RunChecked();
    // Running until its first step ends it: a window waiting for the end sees it.
    EXPECT_TRUE(presenter.IsRunning());
    RunToEnd();
    EXPECT_FALSE(presenter.IsRunning());
    EXPECT_EQ(view_.progress.text, "0 / 0");
    EXPECT_EQ(view_.progress.maximum, 1); // not a busy indicator
    EXPECT_EQ(view_.progress.done, 0);
    EXPECT_EQ(view_.runsFinished, 1);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(RunnerPresenter, ASuitesBoxSpeaksForItsShownTestsAndTakesThemAlong) {
    TRunnerPresenter& presenter = Open();
    presenter.SetChecked("Beta.Throws", false);
    EXPECT_EQ(view_.checks["Beta"], TCheck::Partial);
    presenter.SetFilter("passes");
    EXPECT_EQ(view_.checks["Beta"], TCheck::Checked); // its one shown test is
    EXPECT_FALSE(view_.shown["Beta.Throws"]);
    EXPECT_TRUE(view_.shown["Beta"]);
    EXPECT_EQ(view_.progress.text, "0 / 2");
    presenter.SetChecked("Beta", false);
    presenter.SetFilter("");
    EXPECT_TRUE(view_.shown["Beta.Throws"]);
    EXPECT_EQ(view_.checks["Beta.Passes"], TCheck::Unchecked);
    EXPECT_EQ(view_.checks["Beta.Hangs"], TCheck::Checked); // hidden, so left alone
    presenter.SetChecked("Beta", true);
    EXPECT_EQ(view_.checks["Beta"], TCheck::Checked);
    presenter.CheckNone();
    EXPECT_EQ(view_.checks["Alpha"], TCheck::Unchecked);

    // Check Failed after a run checks what failed or ended by an error.
    presenter.SetFilter("alpha");
    presenter.RunAll();
    RunToEnd();
    presenter.SetFilter("");
    presenter.CheckFailed();
    for (const std::string& test : kAll)
        EXPECT_EQ(view_.checks[test], test == "Alpha.Fails" ? TCheck::Checked : TCheck::Unchecked)
            << test;
}

} // namespace
