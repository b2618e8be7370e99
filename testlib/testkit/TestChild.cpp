#include "testlib/testkit/TestChild.h"

#include "testlib/testkit/ChildReport.h"
#include "testlib/testkit/ChildVariables.h"
#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/RunOptions.h"
#include "testlib/testkit/TestRunRecorder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#if defined(__linux__)
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace calvaro::testkit {

namespace {

std::string Getenv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

} // namespace

void TTestChild::RunAndReport(const std::string& fullName, bool failsOnNoChecks,
                              const std::function<void(const std::string&)>& send) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    // The runner writes the XML report of the whole run, when GTEST_OUTPUT asks for one.
    delete listeners.Release(listeners.default_xml_generator());
    TRunOptions::SetFailsOnNoChecksExecuted(failsOnNoChecks);
    // On the heap: a test that calls exit() ends the program inside the run, and GoogleTest
    // then deletes the listeners it holds, this one included.
    auto recorder = std::make_unique<TTestRunRecorder>();
    recorder->SetOnStep([&](const std::string& step) { send(childreport::Step(step)); });
    recorder->SetOnProblem(
        [&](const TTestProblem& problem) { send(childreport::Problem(problem)); });
    recorder->SetOnTestEnd(
        [&](const TTestOutcome& outcome) { send(childreport::End(outcome.status)); });
    TRegisteredTests::Run({fullName}, *recorder);
}

#if defined(__linux__)

bool TTestChild::IsChild() noexcept {
    return std::getenv(std::string(childvariables::kChild).c_str()) != nullptr;
}

int TTestChild::Run() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (Getenv(childvariables::kParent) != std::to_string(getppid()))
        return 1; // the runner ended before the child could follow it
    // A crash is the expected end of some tests: no core file for each.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    RunAndReport(Getenv(childvariables::kChild), !Getenv(childvariables::kNoChecks).empty(),
                 [](const std::string& record) {
                     std::string_view left = record;
                     while (!left.empty()) {
                         const ssize_t written =
                             write(childvariables::kReportFd, left.data(), left.size());
                         if (written < 0 && errno == EINTR)
                             continue;
                         if (written <= 0)
                             return;
                         left.remove_prefix(static_cast<std::size_t>(written));
                     }
                 });
    return 0;
}

#else // Tests run in the runner's own process.

bool TTestChild::IsChild() noexcept {
    return false;
}

int TTestChild::Run() {
    return 0;
}

#endif

} // namespace calvaro::testkit
