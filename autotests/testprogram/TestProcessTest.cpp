// Tests run in processes of their own: each way a test can end its process, or never end,
// is recorded as an error of that test alone, and the run goes on. The probes are tests that
// this program runs in its own children.
#undef NDEBUG // the probe of a failed assertion needs assert
#include "testlib/testkit/TestProcess.h"

#include "testlib/testkit/Checks.h"
#include "testlib/testkit/TestMethod.h"
#include "testlib/testkit/TestRun.h"

#include <cassert>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

using calvaro::testkit::TRunSettings;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestRun;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

volatile int depth = 0;

class Probe : public testing::Test {
public:
    void Passes() { calvaro::testkit::CheckEquals(1, 1); }
    void FailsACheck() { calvaro::testkit::CheckEquals(1, 2); }
    void DereferencesNull() {
        volatile int* volatile null = nullptr;
        *null = 1;
    }
    void Aborts() { std::abort(); }
    void FailsAnAssertion() { assert(depth < 0 && "depth is never negative"); }
    void OverflowsTheStack() { Recurse(); }
    void TerminatesOnAForeignException() { ThrowsThroughNoexcept(); }
    void WritesThenCrashes() {
        std::fputs("about to fall\n", stderr);
        std::fflush(stderr);
        std::raise(SIGSEGV);
    }
    void Exits() { std::_Exit(3); }
    // Ends the program as a well-behaved one does: static objects are destroyed.
    void CallsExit() { std::exit(4); }
    void ExecutesNoCheck();
    void RunsATestRun() {
        TTestRun run({"Probe.Passes"}, TRunSettings{});
        run.RunToEnd();
        ASSERT_EQ(run.RunCount(), 1);
        ASSERT_FALSE(run.Outcomes()[0].problems.empty());
        EXPECT_EQ(run.Outcomes()[0].problems[0].message,
                  "the test process could not be started: a test process does not start test "
                  "processes");
        calvaro::testkit::CheckEquals(static_cast<int>(TTestOutcome::Status::Error),
                                      static_cast<int>(run.Outcomes()[0].status));
    }
    // Renames the program named by PROBE_REPLACEMENT over this program's file, as a rebuild
    // does.
    void ReplacesItsProgram() {
        const char* replacement = std::getenv("PROBE_REPLACEMENT");
        ASSERT_NE(replacement, nullptr);
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        const std::filesystem::path next = self.string() + ".next";
        std::filesystem::copy_file(replacement, next);
        std::filesystem::rename(next, self);
        calvaro::testkit::CheckEquals(1, 1);
    }
    void Hangs() {
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void HasSIGPIPEAtItsDefault() {
        struct sigaction action {};
        sigaction(SIGPIPE, nullptr, &action);
        calvaro::testkit::CheckEquals(true, action.sa_handler == SIG_DFL);
    }
    void FailsThenCrashesInTearDown() {
        crashInTearDown_ = true;
        calvaro::testkit::CheckEquals(1, 2);
    }

protected:
    void TearDown() override {
        if (crashInTearDown_)
            std::raise(SIGSEGV);
    }

private:
    static void Recurse() {
        volatile char frame[1024];
        depth = depth + 1;
        frame[0] = static_cast<char>(depth);
        if (depth > 0)
            Recurse();
        frame[1] = frame[0];
    }
    static void Throw() { throw 42; }
    static void ThrowsThroughNoexcept() noexcept {
        void (*volatile call)() = Throw;
        call();
    }
    bool crashInTearDown_ = false;
};

// An exception that leaves SetUp or TearDown is placed at that step's own definition.
class StepProbe : public testing::Test {
public:
    void Passes() { calvaro::testkit::CheckEquals(1, 1); }
    void RaisesInTearDown() {
        raiseInTearDown_ = true;
        calvaro::testkit::CheckEquals(1, 1);
    }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    bool raiseInTearDown_ = false;
};

constexpr int kSetUpLine = __LINE__ + 1;
TESTKIT_SET_UP(StepProbe) {
    if (std::getenv("PROBE_RAISE_IN_SET_UP"))
        throw std::runtime_error("SetUp gave up");
}

constexpr int kTearDownLine = __LINE__ + 1;
TESTKIT_TEAR_DOWN(StepProbe) {
    if (raiseInTearDown_)
        throw std::runtime_error("TearDown gave up");
}

// Its body is where a missing check is reported, not its registration.
constexpr int kExecutesNoCheckLine = __LINE__ + 1;
TESTKIT_TEST_METHOD(Probe, ExecutesNoCheck) {}

void RegisterProbes() {
    using calvaro::testkit::RegisterTestMethod;
    RegisterTestMethod("Probe", "ExecutesNoCheck", &Probe::ExecutesNoCheck);
    RegisterTestMethod("Probe", "Passes", &Probe::Passes);
    RegisterTestMethod("StepProbe", "Passes", &StepProbe::Passes);
    RegisterTestMethod("StepProbe", "RaisesInTearDown", &StepProbe::RaisesInTearDown);
    RegisterTestMethod("Probe", "FailsACheck", &Probe::FailsACheck);
    RegisterTestMethod("Probe", "DereferencesNull", &Probe::DereferencesNull);
    RegisterTestMethod("Probe", "Aborts", &Probe::Aborts);
    RegisterTestMethod("Probe", "FailsAnAssertion", &Probe::FailsAnAssertion);
    RegisterTestMethod("Probe", "OverflowsTheStack", &Probe::OverflowsTheStack);
    RegisterTestMethod("Probe", "TerminatesOnAForeignException",
                       &Probe::TerminatesOnAForeignException);
    RegisterTestMethod("Probe", "WritesThenCrashes", &Probe::WritesThenCrashes);
    RegisterTestMethod("Probe", "Exits", &Probe::Exits);
    RegisterTestMethod("Probe", "CallsExit", &Probe::CallsExit);
    RegisterTestMethod("Probe", "Hangs", &Probe::Hangs);
    RegisterTestMethod("Probe", "RunsATestRun", &Probe::RunsATestRun);
    RegisterTestMethod("Probe", "ReplacesItsProgram", &Probe::ReplacesItsProgram);
    RegisterTestMethod("Probe", "FailsThenCrashesInTearDown", &Probe::FailsThenCrashesInTearDown);
    RegisterTestMethod("Probe", "HasSIGPIPEAtItsDefault", &Probe::HasSIGPIPEAtItsDefault);
}

std::string Messages(const TTestOutcome& outcome) {
    std::string text;
    for (const auto& p : outcome.problems)
        text += "\n  [" + p.exceptionClass + "] " + p.message + " (" + p.Place() + ")";
    return text;
}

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

TEST(TestProcess, ReportsFailuresAndTheOptionAsInOneProcess) {
    TRunSettings settings;
    settings.failsOnNoChecks = true; // passed on to the child
    TTestRun run({"Probe.FailsACheck", "Probe.Passes", "Probe.Aborts"}, settings);
    std::vector<std::string> started;
    run.SetOnTestStart([&](const std::string& name) { started.push_back(name); });
    run.RunToEnd();
    EXPECT_EQ(started,
              (std::vector<std::string>{"Probe.FailsACheck", "Probe.Passes", "Probe.Aborts"}));
    ASSERT_EQ(run.RunCount(), 3);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Failed);
    EXPECT_EQ(run.Outcomes()[1].status, TTestOutcome::Status::Passed); // it executes a check
    EXPECT_EQ(run.FailureCount(), 1);
    EXPECT_EQ(run.ErrorCount(), 1);
    EXPECT_GT(run.Outcomes()[0].seconds, 0);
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
    ASSERT_EQ(outcome.problems.size(), 1u) << Messages(outcome);
    EXPECT_EQ(outcome.problems[0].message, "No checks executed in TestCase");
    EXPECT_EQ(outcome.problems[0].line, kExecutesNoCheckLine) << Messages(outcome);
    EXPECT_NE(outcome.problems[0].file.find("TestProcessTest.cpp"), std::string::npos);
}

TEST(TestProcess, AnErrorOfSetUpOrTearDownIsPlacedAtThatStep) {
    setenv("PROBE_RAISE_IN_SET_UP", "1", 1);
    TTestRun inSetUp({"StepProbe.Passes"}, TRunSettings{});
    inSetUp.RunToEnd();
    unsetenv("PROBE_RAISE_IN_SET_UP");
    TTestRun inTearDown({"StepProbe.RaisesInTearDown"}, TRunSettings{});
    inTearDown.RunToEnd();

    for (auto [run, step, line] : {std::tuple{&inSetUp, "SetUp", kSetUpLine},
                                   std::tuple{&inTearDown, "TearDown", kTearDownLine}}) {
        ASSERT_EQ(run->RunCount(), 1);
        const TTestOutcome& outcome = run->Outcomes()[0];
        EXPECT_EQ(outcome.status, TTestOutcome::Status::Error) << Messages(outcome);
        ASSERT_EQ(outcome.problems.size(), 1u) << Messages(outcome);
        EXPECT_EQ(outcome.problems[0].step, step);
        EXPECT_EQ(outcome.problems[0].line, line) << Messages(outcome);
        EXPECT_NE(outcome.problems[0].file.find("TestProcessTest.cpp"), std::string::npos);
    }
}

// The console runner ignores SIGPIPE to see its reader go; a test sees what it would alone.
TEST(TestProcess, ATestRunsWithTheSignalsItWouldHaveOnItsOwn) {
    const auto before = std::signal(SIGPIPE, SIG_IGN);
    TTestRun run({"Probe.HasSIGPIPEAtItsDefault"}, TRunSettings{});
    run.RunToEnd();
    std::signal(SIGPIPE, before);
    ASSERT_EQ(run.RunCount(), 1);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Passed)
        << Messages(run.Outcomes()[0]);
}

TEST(TestProcess, AnUnknownTestIsAnErrorNotAPass) {
    TTestRun run({"Probe.NoSuchTest"}, TRunSettings{});
    run.RunToEnd();
    ASSERT_EQ(run.RunCount(), 1);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Error) << Messages(run.Outcomes()[0]);
}

TEST(TestProcess, StoppingEndsTheRunningTestAndLeavesTheRestNotRun) {
    TTestRun run({"Probe.Passes", "Probe.Hangs", "Probe.Passes"}, TRunSettings{});
    // Bounded: the first test ends, the second is started and runs on.
    for (int i = 0; i < 200 && run.RunCount() < 1; ++i)
        run.Advance(std::chrono::milliseconds(50));
    run.Advance(std::chrono::milliseconds(50));
    ASSERT_EQ(run.RunCount(), 1);
    const auto before = std::chrono::steady_clock::now();
    run.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(run.Advance(std::chrono::milliseconds(0)));
    EXPECT_EQ(run.RunCount(), 1);
    EXPECT_EQ(run.NotRun(), (std::vector<std::string>{"Probe.Hangs", "Probe.Passes"}));
}

TEST(TestProcess, AStepOfTheRunWaitsNoLongerThanItIsGiven) {
    TTestRun run({"Probe.Hangs"}, TRunSettings{});
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(run.Advance(std::chrono::milliseconds(100)));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    run.Stop();
}

// A runner inside a test would start the program again and again: in a test process, a run
// starts no process and its test is an error.
TEST(TestProcess, ATestProcessStartsNoTestProcessOfItsOwn) {
    TTestRun run({"Probe.RunsATestRun"}, TRunSettings{});
    run.RunToEnd();
    ASSERT_EQ(run.RunCount(), 1);
    EXPECT_EQ(run.Outcomes()[0].status, TTestOutcome::Status::Passed)
        << Messages(run.Outcomes()[0]);
}

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Under a low limit of descriptors a child cannot always be started (its pipes, the spawn):
// that test is an error that says so, and whatever was opened for it is closed again, so
// the tests after it start as usual.
TEST(TestProcess, AChildThatCannotStartLeavesNoDescriptorOpen) {
    TTestRun warmUp({"Probe.Passes"}, TRunSettings{});
    warmUp.RunToEnd(); // opens what stays open for the whole program
    const int before = OpenDescriptors();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    int notStarted = 0;
    for (rlim_t soft = 8; soft <= 16; ++soft) {
        rlimit low = limit;
        low.rlim_cur = soft;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
        TTestRun run({"Probe.Passes"}, TRunSettings{});
        run.RunToEnd();
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        ASSERT_EQ(run.RunCount(), 1);
        const TTestOutcome& outcome = run.Outcomes()[0];
        if (outcome.status != TTestOutcome::Status::Passed) {
            EXPECT_EQ(outcome.status, TTestOutcome::Status::Error);
            ASSERT_FALSE(outcome.problems.empty());
            notStarted += outcome.problems.back().message.starts_with(
                "the test process could not be started: Too many open files");
        }
        EXPECT_EQ(OpenDescriptors(), before) << "limit " << soft << Messages(outcome);
    }
    EXPECT_GT(notStarted, 0);
    TTestRun after({"Probe.Passes", "Probe.Passes"}, TRunSettings{});
    after.RunToEnd();
    EXPECT_EQ(after.ErrorCount(), 0);
}

// A rebuild during a run renames a new file over the program's: the tests after it still run
// in the program that runs, not in whatever lies at its path now. A copy of this program is
// the runner here, its file replaced by another program by the second of its tests.
TEST(TestProcess, ChildrenRunTheRunningProgramAfterItsFileIsReplaced) {
    const char* self = "TestProcess.ChildrenRunTheRunningProgramAfterItsFileIsReplaced";
    if (std::getenv("PROBE_REPLACEMENT")) { // the copy
        TTestRun run({"Probe.Passes", "Probe.ReplacesItsProgram", "Probe.Passes", "Probe.Passes"},
                     TRunSettings{});
        run.RunToEnd();
        ASSERT_EQ(run.RunCount(), 4);
        for (const TTestOutcome& outcome : run.Outcomes())
            EXPECT_EQ(outcome.status, TTestOutcome::Status::Passed) << Messages(outcome);
        return;
    }
    namespace fs = std::filesystem;
    std::string folder = (fs::current_path() / "replaced-program-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const fs::path copy = fs::path(folder) / "program";
    fs::copy_file("/proc/self/exe", copy);
    fs::permissions(copy, fs::perms::owner_all);

    std::string filter = std::string("--gtest_filter=") + self;
    std::string program = copy.string();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    setenv("PROBE_REPLACEMENT", "/bin/true", 1);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ);
    unsetenv("PROBE_REPLACEMENT");
    ASSERT_EQ(failed, 0);
    int status = -1;
    bool ended = false;
    for (int i = 0; i < 600 && !(ended = waitpid(pid, &status, WNOHANG) == pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the copy did not end within 60 s";
    }
    fs::remove_all(folder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (calvaro::testkit::TTestChild::IsChild()) {
        RegisterProbes();
        return calvaro::testkit::TTestChild::Run();
    }
    return RUN_ALL_TESTS();
}
