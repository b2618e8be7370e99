// The runner behind the runner windows, without a window: what each kind of run covers with
// the filter and the check boxes, the check rules, a run's progress and counts, and the texts
// the windows show. The probes are tests that this program runs in its own children.
#include "testlib/runner/RunnerModel.h"

#include "autotests/testprogram/RunnerTestSupport.h"
#include "testlib/runner/RunnerTexts.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using calvaro::runner::TRunnerModel;
using calvaro::runner::TRunnerSettings;
using calvaro::runnertest::Names;
using calvaro::testkit::TRegisteredSuite;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestProblem;

namespace {

// The probes that these tests list and run.
std::vector<TRegisteredSuite> Suites() {
    // The tests below rely on this giving five tests in this order: Alpha.Passes, Alpha.Fails,
    // Beta.Passes, Beta.Throws, Beta.Hangs.
    return calvaro::runnertest::ProbeSuites({"Passes", "Throws", "Hangs"});
}

// Bounded: each probe but Hangs ends at once.
void RunToEnd(TRunnerModel& model) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Advance returns false once the run has ended. The assertion leaves just this function, so a
    // caller goes on to its own checks after a timeout.
    while (model.Advance(std::chrono::milliseconds(50)))
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run did not end";
}

// Goes through all the model's tests, also those the filter hides, so a test can see that hidden
// checks were left alone. The names come in the order of Tests().
Names Checked(const TRunnerModel& model) {
    Names checked;
    for (const std::string& name : model.Tests())
        if (model.IsChecked(name))
            checked.push_back(name);
    return checked;
}

// One filter with the tests unchecked before it is set, the suite or test selected, and what Run
// All, Run Checked and Run Selected should then cover.
struct Coverage {
    const char* filter;
    Names unchecked;
    const char* selected;
    Names all, checked, selection;
};

// The filter ignores case and looks at the full name: "PASS" finds Alpha.Passes and Beta.Passes,
// and "alpha.f" matches across the dot. In the "PASS" case Beta.Passes is unchecked, so it drops
// out of the checked run but stays in the selected one: a selection does not ask for the check.
TEST(RunnerModel, EachKindOfRunCoversTheShownTestsOnly) {
    // clang-format off
    const Coverage cases[] = {
        {"", {}, "Alpha",
         {"Alpha.Passes", "Alpha.Fails", "Beta.Passes", "Beta.Throws", "Beta.Hangs"},
         {"Alpha.Passes", "Alpha.Fails", "Beta.Passes", "Beta.Throws", "Beta.Hangs"},
         {"Alpha.Passes", "Alpha.Fails"}},
        {"PASS", {"Beta.Passes"}, "Beta",
         {"Alpha.Passes", "Beta.Passes"}, {"Alpha.Passes"}, {"Beta.Passes"}},
        {"alpha.f", {}, "Alpha.Fails", {"Alpha.Fails"}, {"Alpha.Fails"}, {"Alpha.Fails"}},
        {"nothing", {}, "Alpha", {}, {}, {}},
        // The selected test hidden by the filter.
        {"Beta", {}, "Alpha.Fails",
         {"Beta.Passes", "Beta.Throws", "Beta.Hangs"},
         {"Beta.Passes", "Beta.Throws", "Beta.Hangs"}, {}},
    };
    // clang-format on
    for (const Coverage& c : cases) {
        SCOPED_TRACE(c.filter);
        TRunnerModel model(Suites());
        for (const std::string& name : c.unchecked)
            model.SetChecked(name, false);
        model.SetFilter(c.filter);
        EXPECT_EQ(model.AllToRun(), c.all);
        EXPECT_EQ(model.CheckedToRun(), c.checked);
        EXPECT_EQ(model.SelectedToRun(c.selected), c.selection);
        // Before a run the total counts the shown tests, checked or not: 2 for "PASS", 0 for
        // "nothing".
        EXPECT_EQ(model.Progress().total, static_cast<int>(c.all.size()));
    }
}

TEST(RunnerModel, TheCheckButtonsChangeOnlyTheShownTests) {
    TRunnerModel model(Suites());
    model.SetFilter("beta");
    model.CheckNone();
    // Beta's three lost their checks, while Alpha's two were hidden and kept theirs.
    EXPECT_EQ(Checked(model), (Names{"Alpha.Passes", "Alpha.Fails"}));
    model.SetFilter("");
    model.CheckNone();
    model.SetFilter("passes");
    model.CheckAll();
    EXPECT_EQ(Checked(model), (Names{"Alpha.Passes", "Beta.Passes"}));
    // Of the two checked tests, this filter shows Alpha.Passes alone. Check Failed replaces the
    // checks of the shown tests, so that one is cleared and the hidden Beta.Passes stays.
    model.SetFilter("alpha");
    model.CheckFailed(); // no run yet: none failed
    EXPECT_EQ(Checked(model), (Names{"Beta.Passes"}));
}

TEST(RunnerModel, KeepsItsOptionAndTheUncheckedTestsInItsSettings) {
    TRunnerModel model(Suites());
    model.SetFailsOnNoChecks(true);
    // Unchecked in the reverse of registration order, so that the order expected below cannot come
    // from the order of these calls.
    model.SetChecked("Beta.Throws", false);
    model.SetChecked("Alpha.Fails", false);
    const TRunnerSettings kept = model.Settings();
    EXPECT_TRUE(kept.failsOnNoChecks);
    EXPECT_EQ(kept.unchecked, (Names{"Alpha.Fails", "Beta.Throws"})); // registration order

    TRunnerModel next(Suites());
    TRunnerSettings saved = kept;
    saved.unchecked.emplace_back("Gone.Test"); // a test no longer registered
    next.ApplySettings(saved);
    EXPECT_TRUE(next.FailsOnNoChecks());
    EXPECT_EQ(Checked(next), (Names{"Alpha.Passes", "Beta.Passes", "Beta.Hangs"}));
    // The unknown name was dropped, so it does not return to the settings the next time they are
    // saved.
    EXPECT_EQ(next.Settings().unchecked, kept.unchecked);
}

TEST(RunnerModel, ARunCountsItsTestsAndChecksTheFailedOnes) {
    TRunnerModel model(Suites());
    Names started;
    std::vector<TTestOutcome> ended;
    model.SetOnTestStart([&](const std::string& name) { started.push_back(name); });
    model.SetOnTestEnd([&](const TTestOutcome& outcome) { ended.push_back(outcome); });
    // Beta.Hangs is left out so that the run ends quickly. Beta.Throws comes last, which makes it
    // ended[3] below.
    const Names tests = {"Alpha.Passes", "Alpha.Fails", "Beta.Passes", "Beta.Throws"};
    model.Start(tests);
    EXPECT_TRUE(model.IsRunning());
    RunToEnd(model);

    EXPECT_FALSE(model.IsRunning());
    EXPECT_EQ(started, tests);
    // An assertion, because ended[3] is read further down.
    ASSERT_EQ(ended.size(), 4u);
    EXPECT_EQ(model.Progress().done, 4);
    EXPECT_EQ(model.Progress().total, 4);
    EXPECT_EQ(model.RunCount(), 4);
    // A failed check and an exception are counted apart: Alpha.Fails is the one failure and
    // Beta.Throws the one error. Both are also among the 4 tests run.
    EXPECT_EQ(model.FailureCount(), 1);
    EXPECT_EQ(model.ErrorCount(), 1);

    model.CheckFailed();
    // Failures and errors are both checked. The tests that passed lose their check, and so does
    // Beta.Hangs, which was not in the run.
    EXPECT_EQ(Checked(model), (Names{"Alpha.Fails", "Beta.Throws"}));

    const auto error = calvaro::runner::ProblemRows(ended[3]);
    ASSERT_EQ(error.size(), 1u);
    EXPECT_EQ(error[0].test, "Beta.Throws");
    EXPECT_EQ(error[0].kind, "Error");
    EXPECT_EQ(error[0].message, "EConvertError: 'x' is not a valid integer value");
    EXPECT_EQ(error[0].summary, error[0].message);
    // The place is taken from the row itself, so the test does not depend on the line where the
    // probe throws.
    EXPECT_EQ(error[0].copy, "Beta.Throws: Error\nEConvertError: 'x' is not a valid integer value\n"
                             "at " +
                                 error[0].place);
}

// The cases go through the forms a place can take: file and line, file and line with a step, a
// step alone, and nothing at all. In the last, the copied text ends with the message instead of an
// empty "at" line. An exception's class goes before its message, as in "EDivByZero: boom".
TEST(RunnerTexts, ACopiedProblemNamesTheTestAndItsPlaceNeverAnEmptyOne) {
    // clang-format off
    const struct {
        TTestProblem problem;
        const char* copy;
    } cases[] = {
        {{TTestProblem::Kind::Failure, "expected: <1> but was: <2>\nmore", "T.cpp", 12, "", ""},
         "S.t: Failure\nexpected: <1> but was: <2>\nmore\nat T.cpp:12"},
        {{TTestProblem::Kind::Error, "boom", "T.cpp", 28, "EDivByZero", "SetUp"},
         "S.t: Error\nEDivByZero: boom\nat T.cpp:28, in SetUp"},
        // A crash has no file: its place is the step it ended.
        {{TTestProblem::Kind::Error, "SIGSEGV: Segmentation fault", "", -1, "", "the test"},
         "S.t: Error\nSIGSEGV: Segmentation fault\nin the test"},
        {{TTestProblem::Kind::Error, "the test process ended", "", -1, "", ""},
         "S.t: Error\nthe test process ended"},
    };
    // clang-format on
    for (const auto& c : cases) {
        TTestOutcome outcome;
        outcome.suite = "S";
        outcome.name = "t";
        outcome.problems = {c.problem};
        const auto rows = calvaro::runner::ProblemRows(outcome);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].copy, c.copy);
        // The summary is the message's first line: "expected: <1> but was: <2>" in the first case.
        // Without a line break, find gives npos and substr returns the whole message.
        EXPECT_EQ(rows[0].summary, rows[0].message.substr(0, rows[0].message.find('\n')));
    }
}

TEST(RunnerModel, StoppingLeavesTheRestNotRunAndTheTimeCountsWhileATestRuns) {
    TRunnerModel model(Suites());
    model.Start({"Alpha.Passes", "Beta.Hangs", "Beta.Passes"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Ends when Alpha.Passes is done. Beta.Hangs does not end by itself, so the run is still going
    // when the time is measured.
    while (model.RunCount() < 1 && std::chrono::steady_clock::now() < deadline)
        model.Advance(std::chrono::milliseconds(50));
    ASSERT_EQ(model.RunCount(), 1);
    const double before = model.Seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Advance is not called between the two readings, so the time has to come from the clock and
    // not from the last step.
    EXPECT_GT(model.Seconds(), before);

    // The test that was running counts as not run too, and is returned ahead of the one that had
    // not started.
    EXPECT_EQ(model.Stop(), (Names{"Beta.Hangs", "Beta.Passes"}));
    EXPECT_FALSE(model.IsRunning());
    EXPECT_EQ(model.Progress().done, 1);
    EXPECT_EQ(model.Progress().total, 3);
    const double stopped = model.Seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Compared exactly: a stopped run keeps one fixed time, however late it is read.
    EXPECT_EQ(model.Seconds(), stopped);
}

TEST(RunnerModel, AnEmptyRunEndsAtOnceAtNoneOfNone) {
    TRunnerModel model(Suites());
    model.CheckNone();
    model.Start(model.CheckedToRun());
    EXPECT_FALSE(model.Advance());
    EXPECT_EQ(model.Progress().done, 0);
    // The total is now that of the run, not of the five tests the filter shows.
    EXPECT_EQ(model.Progress().total, 0);
    EXPECT_EQ(calvaro::runner::ProgressText(0, 0), "0 / 0");
}

// Times have three decimals, rounded and padded: 1.23456 becomes "1.235 s" and 10.5 becomes
// "10.500 s". A mismatch prints both texts, which is enough to tell the row.
TEST(RunnerTexts, CountsTimesAndResults) {
    using namespace calvaro::runner;
    // clang-format off
    const std::pair<std::string, std::string> texts[] = {
        {RunCountText(9), "Tests run: 9"},
        {FailureCountText(0), "Failures: 0"},
        {ErrorCountText(12), "Errors: 12"},
        {TimeText(0), "Time: 0.000 s"},
        {SecondsText(1.23456), "1.235 s"},
        {SecondsText(10.5), "10.500 s"},
        {ProgressText(3, 9), "3 / 9"},
        {StatusText(TTestOutcome::Status::Passed), "OK"},
        {StatusText(TTestOutcome::Status::Failed), "Failure"},
        {StatusText(TTestOutcome::Status::Error), "Error"},
        {StatusText(TTestOutcome::Status::Skipped), "Skipped"},
        {SettingsNotSavedText("x cannot be read"), "Settings not saved: x cannot be read"},
    };
    // clang-format on
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(text, expected);
}

} // namespace
