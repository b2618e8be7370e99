// The probes of the test process tests, and their program's main: a child runs the probe it
// is given, the parent the tests.
#undef NDEBUG // the probe of a failed assertion needs assert
#include "autotests/testprogram/ProcessProbes.h"

#include "testlib/testkit/Checks.h"
#include "testlib/testkit/TestMethod.h"
#include "testlib/testkit/TestProcess.h"

#include <cassert>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

using calvaro::testkit::TRunSettings;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestRun;

namespace calvaro::processprobes {
namespace {

// Volatile, so that the compiler cannot work out its value and drop the assertion or the recursion
// that depend on it.
volatile int depth = 0;

// Each method is one way for a test process to behave or to end. They are registered by hand in
// RegisterProbes, because TEST_F would also put the crashing ones among the parent's own tests.
class Probe : public testing::Test {
public:
    void Passes() { calvaro::testkit::CheckEquals(1, 1); }
    void FailsACheck() { calvaro::testkit::CheckEquals(1, 2); }
    void DereferencesNull() {
        // The pointer itself is volatile too, so the compiler must read it and cannot see that it
        // is null and remove the write.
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
    // Ends at once, without destructors of static objects or exit handlers, unlike CallsExit.
    void Exits() { std::_Exit(3); }
    // Ends the program as a well-behaved one does: static objects are destroyed.
    void CallsExit() { std::exit(4); }
    void ExecutesNoCheck();
    // Itself run in a child, it tries to start a test process of its own. The run must still
    // finish, with one outcome that is an error and says why.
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
        // Beside the program, hence on the same file system, where a rename replaces the file in
        // one step. The running process keeps the old file; writing into it directly would be
        // refused while it executes.
        const std::filesystem::path next = self.string() + ".next";
        // Throws if the ".next" file already exists.
        std::filesystem::copy_file(replacement, next);
        std::filesystem::rename(next, self);
        calvaro::testkit::CheckEquals(1, 1);
    }
    // Never returns, so only a time limit can end it. The sleep keeps it from using a whole
    // processor meanwhile.
    void Hangs() {
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    void HasSIGPIPEAtItsDefault() {
        struct sigaction action {};
        // With no new action given, this only reads the current one.
        sigaction(SIGPIPE, nullptr, &action);
        calvaro::testkit::CheckEquals(true, action.sa_handler == SIG_DFL);
    }
    void FailsThenCrashesInTearDown() {
        // Set before the check, so that TearDown crashes even if the failing check leaves the
        // method.
        crashInTearDown_ = true;
        calvaro::testkit::CheckEquals(1, 2);
    }

protected:
    void TearDown() override {
        if (crashInTearDown_)
            std::raise(SIGSEGV);
    }

private:
    // Each call takes at least a kilobyte of stack. Using the volatile frame after the inner call
    // keeps that call from being turned into a loop, which would never overflow.
    static void Recurse() {
        volatile char frame[1024];
        depth = depth + 1;
        frame[0] = static_cast<char>(depth);
        if (depth > 0)
            Recurse();
        frame[1] = frame[0];
    }
    static void Throw() { throw 42; }
    // An exception that meets noexcept calls std::terminate. The volatile pointer hides from the
    // compiler which function is called, and the int thrown is no std::exception.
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

} // namespace

// The line of the definition right below, so nothing, not even a comment, may come between the
// two.
const int kSetUpLine = __LINE__ + 1;
TESTKIT_SET_UP(StepProbe) {
    // Chosen by the environment, as SetUp runs before any probe method could set a flag.
    if (std::getenv("PROBE_RAISE_IN_SET_UP"))
        throw std::runtime_error("SetUp gave up");
}

// Must stay directly above its definition, like kSetUpLine.
const int kTearDownLine = __LINE__ + 1;
TESTKIT_TEAR_DOWN(StepProbe) {
    if (raiseInTearDown_)
        throw std::runtime_error("TearDown gave up");
}

// Its body is where a missing check is reported, not its registration.
const int kExecutesNoCheckLine = __LINE__ + 1;
TESTKIT_TEST_METHOD(Probe, ExecutesNoCheck) {}

namespace {

// Called in a child only. The parent never has these probes in its list, so RUN_ALL_TESTS there
// cannot crash or hang on them.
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

} // namespace

// One indented line for each problem, and an empty text when there is none.
std::string Messages(const TTestOutcome& outcome) {
    std::string text;
    for (const auto& p : outcome.problems)
        text += "\n  [" + p.exceptionClass + "] " + p.message + " (" + p.Place() + ")";
    return text;
}

} // namespace calvaro::processprobes

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The probes must be registered before Run, which can find only tests that exist by then.
    if (calvaro::testkit::TTestChild::IsChild()) {
        calvaro::processprobes::RegisterProbes();
        return calvaro::testkit::TTestChild::Run();
    }
    return RUN_ALL_TESTS();
}
