// How a test's process starts: with the signals it would have alone, never from a test
// process, without leaking descriptors when it cannot, and from the program that runs even
// after its file was replaced.
#include "autotests/testprogram/ProcessProbes.h"
#include "testlib/testkit/TestProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using calvaro::processprobes::Messages;
using calvaro::testkit::TRunSettings;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestRun;

namespace {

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
