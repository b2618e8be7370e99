// A run of tests in processes of their own reports as a run in one process would: its
// failures, the no-checks option, errors placed at their step, unknown tests, and stopping.
#include "testlib/testkit/TestProcess.h"

#include "autotests/testprogram/ProcessProbes.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using calvaro::processprobes::kExecutesNoCheckLine;
using calvaro::processprobes::kSetUpLine;
using calvaro::processprobes::kTearDownLine;
using calvaro::processprobes::Messages;
using calvaro::testkit::TRunSettings;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestRun;

namespace {

TEST(TestProcess, ReportsFailuresAndTheOptionAsInOneProcess) {
    TRunSettings settings;
    settings.failsOnNoChecks = true; // passed on to the child
    TTestRun run({"Probe.FailsACheck", "Probe.Passes", "Probe.Aborts"}, settings);
    std::vector<std::string> started;
    // The callback gets each name as its test starts. Comparing the whole list checks the order
    // too, and that the failure in the first test did not keep the later ones from starting.
    run.SetOnTestStart([&](const std::string& name) { started.push_back(name); });
    run.RunToEnd();
    EXPECT_EQ(started,
              (std::vector<std::string>{"Probe.FailsACheck", "Probe.Passes", "Probe.Aborts"}));
    ASSERT_EQ(run.RunCount(), 3);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Failed);
    EXPECT_EQ(run.Outcomes()[1].status, TTestOutcome::Status::Passed); // it executes a check
    // Failures and errors are counted apart: of the three tests, the failed check is the one
    // failure, the abort the one error, and the pass counts as neither.
    EXPECT_EQ(run.FailureCount(), 1);
    EXPECT_EQ(run.ErrorCount(), 1);
    EXPECT_GT(run.Outcomes()[0].seconds, 0);
    // A lower bound only, since the run's time also takes in the third test.
    EXPECT_GE(run.Seconds(), run.Outcomes()[0].seconds + run.Outcomes()[1].seconds);
}

TEST(TestProcess, ATestThatExecutedNoCheckFailsAtItsBody) {
    TRunSettings settings;
    settings.failsOnNoChecks = true;
    TTestRun run({"Probe.ExecutesNoCheck"}, settings);
    run.RunToEnd();
    ASSERT_EQ(run.RunCount(), 1);
    const TTestOutcome& outcome = run.Outcomes()[0];
    EXPECT_EQ(outcome.status, TTestOutcome::Status::Failed);
    // Exactly one problem: the missing check is reported once, with no second entry for the same
    // test.
    ASSERT_EQ(outcome.problems.size(), 1u) << Messages(outcome);
    EXPECT_EQ(outcome.problems[0].message, "No checks executed in TestCase");
    EXPECT_EQ(outcome.problems[0].line, kExecutesNoCheckLine) << Messages(outcome);
    EXPECT_NE(outcome.problems[0].file.find("ProcessProbes.cpp"), std::string::npos);
}

TEST(TestProcess, AnErrorOfSetUpOrTearDownIsPlacedAtThatStep) {
    // The child process inherits the variable, so it must stay set until RunToEnd returns. It is
    // removed before the second run, whose probe has to get through SetUp to raise in TearDown.
    setenv("PROBE_RAISE_IN_SET_UP", "1", 1);
    TTestRun inSetUp({"StepProbe.Passes"}, TRunSettings{});
    inSetUp.RunToEnd();
    unsetenv("PROBE_RAISE_IN_SET_UP");
    TTestRun inTearDown({"StepProbe.RaisesInTearDown"}, TRunSettings{});
    inTearDown.RunToEnd();

    // The tuples hold pointers, so both finished runs are looked at in place, each with the step
    // and source line its error must carry.
    for (auto [run, step, line] : {std::tuple{&inSetUp, "SetUp", kSetUpLine},
                                   std::tuple{&inTearDown, "TearDown", kTearDownLine}}) {
        ASSERT_EQ(run->RunCount(), 1);
        const TTestOutcome& outcome = run->Outcomes()[0];
        EXPECT_EQ(outcome.status, TTestOutcome::Status::Error) << Messages(outcome);
        ASSERT_EQ(outcome.problems.size(), 1u) << Messages(outcome);
        EXPECT_EQ(outcome.problems[0].step, step);
        EXPECT_EQ(outcome.problems[0].line, line) << Messages(outcome);
        EXPECT_NE(outcome.problems[0].file.find("ProcessProbes.cpp"), std::string::npos);
    }
}

TEST(TestProcess, AnUnknownTestIsAnErrorNotAPass) {
    TTestRun run({"Probe.NoSuchTest"}, TRunSettings{});
    run.RunToEnd();
    // The unknown name still yields an outcome, so a mistyped test cannot vanish from the counts.
    ASSERT_EQ(run.RunCount(), 1);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Error) << Messages(run.Outcomes()[0]);
}

TEST(TestProcess, StoppingEndsTheRunningTestAndLeavesTheRestNotRun) {
    TTestRun run({"Probe.Passes", "Probe.Hangs", "Probe.Passes"}, TRunSettings{});
    // Bounded: the first test ends, the second is started and runs on.
    for (int i = 0; i < 200 && run.RunCount() < 1; ++i)
        run.Advance(std::chrono::milliseconds(50));
    // One more step with the first test done: the count must stay at 1, as the second test hangs.
    run.Advance(std::chrono::milliseconds(50));
    ASSERT_EQ(run.RunCount(), 1);
    const auto before = std::chrono::steady_clock::now();
    run.Stop();
    // Stop must end the hanging test, not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(run.Advance(std::chrono::milliseconds(0)));
    EXPECT_EQ(run.RunCount(), 1);
    // The test cut short counts as not run, like the one never started: one outcome and two names
    // left make up the three given.
    EXPECT_EQ(run.NotRun(), (std::vector<std::string>{"Probe.Hangs", "Probe.Passes"}));
}

TEST(TestProcess, AStepOfTheRunWaitsNoLongerThanItIsGiven) {
    TTestRun run({"Probe.Hangs"}, TRunSettings{});
    const auto before = std::chrono::steady_clock::now();
    // True means the run is still going. The step is 100 ms, and the bound of 2 s leaves room for
    // starting the process on a busy machine.
    EXPECT_TRUE(run.Advance(std::chrono::milliseconds(100)));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    run.Stop();
}

} // namespace
