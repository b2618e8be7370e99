#include "testlib/testkit/TestProcess.h"

#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/RunOptions.h"
#include "testlib/testkit/TestRunRecorder.h"

#include <functional>
#include <gtest/gtest.h>

namespace calvaro::testkit {

namespace {

// Runs the test in this process and sends its report record by record, so that a runner
// reading it in another process keeps all that was said before a crash.
void RunAndReport(const std::string& fullName, bool failsOnNoChecks,
                  const std::function<void(const std::string&)>& send) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    // The runner writes the XML report of the whole run, when GTEST_OUTPUT asks for one.
    delete listeners.Release(listeners.default_xml_generator());
    TRunOptions::SetFailsOnNoChecksExecuted(failsOnNoChecks);
    TTestRunRecorder recorder;
    recorder.SetOnStep([&](const std::string& step) { send(childreport::Step(step)); });
    recorder.SetOnProblem(
        [&](const TTestProblem& problem) { send(childreport::Problem(problem)); });
    recorder.SetOnTestEnd(
        [&](const TTestOutcome& outcome) { send(childreport::End(outcome.status)); });
    TRegisteredTests::Run({fullName}, recorder);
}

} // namespace

} // namespace calvaro::testkit

// Processes are started, watched and ended with Linux system calls, and only here. The
// console test program is also built for Windows, where tests run in the runner's own
// process instead: the #else branch is the place for a Windows implementation.
#if defined(__linux__)

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace calvaro::testkit {

namespace {

// The runner tells its child, through the environment: the test to run, its own process id
// (a child whose runner is gone ends at once) and the run's option.
constexpr std::string_view kChildVariable = "CALVARO_TESTKIT_CHILD";
constexpr std::string_view kParentVariable = "CALVARO_TESTKIT_PARENT";
constexpr std::string_view kNoChecksVariable = "CALVARO_TESTKIT_FAIL_IF_NO_CHECKS";
constexpr std::string_view kOwnPrefix = "CALVARO_TESTKIT_";
// A child inherits none of GoogleTest's variables: the runner chooses the test, and writes
// the JUnit report of the whole run, which a child's would overwrite (GTEST_OUTPUT,
// XML_OUTPUT_FILE); sharding would leave a child with no test to run.
constexpr std::string_view kGoogleTestPrefix = "GTEST_";
constexpr std::string_view kGoogleTestXmlOutput = "XML_OUTPUT_FILE=";
constexpr int kReportFd = 3;
constexpr std::size_t kOutputKept = 64 * 1024;

std::string Getenv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

std::string SelfPath() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return path;
}

// A pipe whose ends are above the descriptors that the child gets, so that duplicating
// them onto 1, 2 and 3 always clears their close-on-exec flag.
bool MakePipe(int (&ends)[2]) {
    int made[2];
    if (pipe2(made, O_CLOEXEC) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        ends[i] = fcntl(made[i], F_DUPFD_CLOEXEC, 10);
        close(made[i]);
    }
    return ends[0] >= 0 && ends[1] >= 0;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

TChildEnd EndFromStatus(int status) {
    TChildEnd end;
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* abbreviation = sigabbrev_np(signal);
        const char* description = sigdescr_np(signal);
        end.kind = TChildEnd::Kind::Signalled;
        end.code = signal;
        end.signal =
            abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
        end.description = description ? description : end.signal;
    } else {
        end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return end;
}

} // namespace

struct TTestProcess::Impl {
    pid_t pid = -1;
    int reportFd = -1;
    int outputFd = -1;
    TChildReportReader reader;
    std::string output;
    TChildEnd end;
    bool ended = false;

    void NotStarted(std::string why) {
        end.kind = TChildEnd::Kind::NotStarted;
        end.description = std::move(why);
        ended = true;
    }

    // Reads what is there; closes a pipe at its end.
    void Drain(int& fd) {
        char buffer[16384];
        while (fd >= 0) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                const std::string_view bytes(buffer, static_cast<std::size_t>(got));
                if (fd == reportFd) {
                    reader.Feed(bytes);
                } else {
                    output += bytes;
                    if (output.size() > kOutputKept)
                        output.erase(0, output.size() - kOutputKept);
                }
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                if (got == 0 || errno != EAGAIN)
                    CloseFd(fd);
                return;
            }
        }
    }

    bool Reap(int flags) {
        int status = 0;
        pid_t reaped;
        do {
            reaped = waitpid(pid, &status, flags);
        } while (reaped < 0 && errno == EINTR);
        if (reaped != pid)
            return false;
        Drain(reportFd);
        Drain(outputFd);
        CloseFd(reportFd);
        CloseFd(outputFd);
        end = EndFromStatus(status);
        ended = true;
        return true;
    }
};

TTestProcess::TTestProcess(const std::string& fullName, bool failsOnNoChecks)
    : impl_(std::make_unique<Impl>()) {
    if (IsChild()) {
        // A test that runs a runner would start the program again and again.
        impl_->NotStarted("a test process does not start test processes");
        return;
    }
    static const std::string self = SelfPath();
    int report[2];
    int output[2];
    if (self.empty() || !MakePipe(report) || !MakePipe(output)) {
        impl_->NotStarted(std::strerror(errno));
        return;
    }

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        if (!variable.starts_with(kOwnPrefix) && !variable.starts_with(kGoogleTestPrefix) &&
            !variable.starts_with(kGoogleTestXmlOutput))
            variables.emplace_back(variable);
    }
    variables.push_back(std::string(kChildVariable) + "=" + fullName);
    variables.push_back(std::string(kParentVariable) + "=" + std::to_string(getpid()));
    if (failsOnNoChecks)
        variables.push_back(std::string(kNoChecksVariable) + "=1");
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
    std::string program = self;
    char* arguments[] = {program.data(), nullptr};
    const int failed =
        posix_spawn(&impl_->pid, self.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    close(output[1]);
    impl_->reportFd = report[0];
    impl_->outputFd = output[0];
    if (failed != 0) {
        CloseFd(impl_->reportFd);
        CloseFd(impl_->outputFd);
        impl_->NotStarted(std::strerror(failed));
        return;
    }
    fcntl(impl_->reportFd, F_SETFL, O_NONBLOCK);
    fcntl(impl_->outputFd, F_SETFL, O_NONBLOCK);
}

TTestProcess::~TTestProcess() {
    Kill();
}

bool TTestProcess::Wait(std::chrono::milliseconds wait) {
    Impl& p = *impl_;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!p.ended) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fds[2];
        nfds_t count = 0;
        for (int fd : {p.reportFd, p.outputFd})
            if (fd >= 0)
                fds[count++] = {fd, POLLIN, 0};
        if (count == 0) {
            // Both pipes are at their end: the child is ending, or has closed them.
            if (p.Reap(WNOHANG) || left.count() <= 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const int ready = poll(fds, count, static_cast<int>(std::max<long>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            // Nothing written in time; the child may still have ended, its pipes held
            // open by a process it started.
            p.Reap(WNOHANG);
            break;
        }
        p.Drain(p.reportFd);
        p.Drain(p.outputFd);
    }
    return p.ended;
}

void TTestProcess::Kill() {
    Impl& p = *impl_;
    if (p.ended || p.pid <= 0)
        return;
    kill(p.pid, SIGKILL);
    p.Reap(0);
}

bool TTestProcess::IsChild() noexcept {
    return std::getenv(std::string(kChildVariable).c_str()) != nullptr;
}

int TTestProcess::RunChild() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (Getenv(kParentVariable) != std::to_string(getppid()))
        return 1; // the runner ended before the child could follow it
    // A crash is the expected end of some tests: no core file for each.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    RunAndReport(Getenv(kChildVariable), !Getenv(kNoChecksVariable).empty(),
                 [](const std::string& record) {
                     std::string_view left = record;
                     while (!left.empty()) {
                         const ssize_t written = write(kReportFd, left.data(), left.size());
                         if (written < 0 && errno == EINTR)
                             continue;
                         if (written <= 0)
                             return;
                         left.remove_prefix(static_cast<std::size_t>(written));
                     }
                 });
    return 0;
}

} // namespace calvaro::testkit

#else // Tests run in this process, one after another: a crash ends the run.

namespace calvaro::testkit {

struct TTestProcess::Impl {
    TChildReportReader reader;
    std::string output;
    TChildEnd end;
};

TTestProcess::TTestProcess(const std::string& fullName, bool failsOnNoChecks)
    : impl_(std::make_unique<Impl>()) {
    RunAndReport(fullName, failsOnNoChecks,
                 [this](const std::string& record) { impl_->reader.Feed(record); });
}

TTestProcess::~TTestProcess() = default;

bool TTestProcess::Wait(std::chrono::milliseconds) {
    return true;
}

void TTestProcess::Kill() {}

bool TTestProcess::IsChild() noexcept {
    return false;
}

int TTestProcess::RunChild() {
    return 0;
}

} // namespace calvaro::testkit

#endif

namespace calvaro::testkit {

const TChildReport& TTestProcess::Report() const noexcept {
    return impl_->reader.Report();
}

const TChildEnd& TTestProcess::End() const noexcept {
    return impl_->end;
}

const std::string& TTestProcess::Output() const noexcept {
    return impl_->output;
}

} // namespace calvaro::testkit
