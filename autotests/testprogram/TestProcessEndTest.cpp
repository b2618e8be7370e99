// Tests run in processes of their own: each way a test can end its process, or never end,
// is recorded as an error of that test alone, and the run goes on.
#include "autotests/testprogram/ProcessProbes.h"
#include "testlib/testkit/TestProcess.h"

#include <gtest/gtest.h>
#include <string>

using calvaro::processprobes::kSanitized;
using calvaro::processprobes::Messages;
using calvaro::testkit::TRunSettings;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestRun;

namespace {

struct EndCase {
    const char* probe;
    const char* signal; // the error's signal, "" for none
    // The same under the sanitizers: UndefinedBehaviorSanitizer ends the process with exit
    // code 1 at a null access, AddressSanitizer reports other faults and aborts.
    const char* signalSanitized;
    const char* text; // in the error's message
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.probe;
}

class ProcessEnd : public testing::TestWithParam<EndCase> {};

// Each probe runs between two tests that pass: the run must go on after it.
TEST_P(ProcessEnd, IsAnErrorOfThatTestAloneAndTheRunGoesOn) {
    const EndCase& c = GetParam();
    TRunSettings settings;
    settings.timeLimitSeconds = 2;
    TTestRun run({"Probe.Passes", std::string("Probe.") + c.probe, "Probe.Passes"}, settings);
    run.RunToEnd();

    ASSERT_EQ(run.RunCount(), 3);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Passed)
        << Messages(run.Outcomes()[0]);
    EXPECT_EQ(run.Outcomes()[2].status, TTestOutcome::Status::Passed)
        << Messages(run.Outcomes()[2]);
    const TTestOutcome& probe = run.Outcomes()[1];
    EXPECT_EQ(probe.name, c.probe);
    EXPECT_EQ(probe.status, TTestOutcome::Status::Error) << Messages(probe);
    ASSERT_FALSE(probe.problems.empty());
    const auto& error = probe.problems.back();
    EXPECT_EQ(error.exceptionClass, kSanitized ? c.signalSanitized : c.signal) << Messages(probe);
    EXPECT_NE(error.message.find(c.text), std::string::npos) << Messages(probe);
    EXPECT_EQ(error.step, "the test");
    EXPECT_EQ(run.ErrorCount(), 1);
    EXPECT_EQ(run.FailureCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, ProcessEnd,
    testing::Values(
        EndCase{"DereferencesNull", "SIGSEGV", "",
                kSanitized ? "runtime error: store to null pointer" : "Segmentation fault"},
        EndCase{"Aborts", "SIGABRT", "SIGABRT", "Aborted"},
        // The assertion's own words come from standard error.
        EndCase{"FailsAnAssertion", "SIGABRT", "SIGABRT", "depth is never negative"},
        EndCase{"OverflowsTheStack", "SIGSEGV", "SIGABRT",
                kSanitized ? "stack-overflow" : "Segmentation fault"},
        EndCase{"TerminatesOnAForeignException", "SIGABRT", "SIGABRT",
                "terminate called after throwing an instance of 'int'"},
        EndCase{"WritesThenCrashes", "SIGSEGV", "SIGABRT",
                kSanitized ? "SUMMARY: AddressSanitizer: SEGV"
                           : "Segmentation fault\nlast words on standard error:\n| about to fall"},
        EndCase{"Exits", "", "", "the test process ended with exit code 3 before the test ended"},
        EndCase{"CallsExit", "", "",
                "the test process ended with exit code 4 before the test ended"},
        EndCase{"Hangs", "", "", "timed out after 2 s"}));

TEST(TestProcess, KeepsWhatTheTestReportedBeforeItsProcessDied) {
    TTestRun run({"Probe.FailsThenCrashesInTearDown"}, TRunSettings{});
    run.RunToEnd();
    ASSERT_EQ(run.RunCount(), 1);
    const TTestOutcome& outcome = run.Outcomes()[0];
    EXPECT_EQ(outcome.status, TTestOutcome::Status::Error);
    ASSERT_EQ(outcome.problems.size(), 2u) << Messages(outcome);
    EXPECT_EQ(outcome.problems[0].message, "expected: <1> but was: <2>");
    EXPECT_EQ(outcome.problems[1].step, "TearDown");
}

} // namespace
