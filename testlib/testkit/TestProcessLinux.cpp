// Processes are started, watched and ended with Linux system calls.
#include "testlib/testkit/ChildOrder.h"
#include "testlib/testkit/ChildVariables.h"
#include "testlib/testkit/Descriptor.h"
#include "testlib/testkit/TestProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace calvaro::testkit {

namespace {

// Pipes and the program's image are numbered above the descriptors that the child gets, so
// that duplicating them onto 1 to 4 always clears their close-on-exec flag.
constexpr int kAboveChildsOwn = childvariables::kOrderFd + 1;

// The running program's image, opened once: /proc/self/exe names it even after the file at
// its path was replaced or removed, and a child started through the descriptor is the
// program that runs, not whatever a rebuild put at its path.
struct TSelf {
    TFd fd;
    std::string path; // for the child's argv[0] only
    std::string error;

    static const TSelf& Get() {
        static const TSelf self = Open();
        return self;
    }

private:
    static TSelf Open() {
        TSelf self;
        const TFd opened(open("/proc/self/exe", O_PATH | O_CLOEXEC));
        self.fd = opened ? opened.CopyAbove(kAboveChildsOwn) : TFd();
        if (!self.fd)
            self.error =
                std::string("the program's own file cannot be opened: ") + std::strerror(errno);
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        self.path.assign(path, length > 0 ? static_cast<std::size_t>(length) : 0);
        return self;
    }
};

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
    TFd report;
    TFd output;

    // Reads what is there; closes a pipe at its end.
    void Drain(TTestProcess& process, TFd& fd) {
        char buffer[16384];
        while (fd) {
            const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
            if (got > 0) {
                const std::string_view bytes(buffer, static_cast<std::size_t>(got));
                if (&fd == &report)
                    process.reader_.Feed(bytes);
                else
                    process.KeepOutput(bytes);
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                if (got == 0 || errno != EAGAIN)
                    fd.Close();
                return;
            }
        }
    }

    bool Reap(TTestProcess& process, int flags) {
        int status = 0;
        pid_t reaped;
        do {
            reaped = waitpid(pid, &status, flags);
        } while (reaped < 0 && errno == EINTR);
        if (reaped != pid)
            return false;
        Drain(process, report);
        Drain(process, output);
        report.Close();
        output.Close();
        process.end_ = EndFromStatus(status);
        process.ended_ = true;
        return true;
    }
};

TTestProcess::TTestProcess(const std::string& fullName, bool failsOnNoChecks)
    : impl_(std::make_unique<Impl>()) {
    if (IsChild()) {
        // A test that runs a runner would start the program again and again.
        NotStarted("a test process does not start test processes");
        return;
    }
    const TSelf& self = TSelf::Get();
    if (!self.fd) {
        NotStarted(self.error);
        return;
    }
    TPipe report = TPipe::Make(kAboveChildsOwn);
    TPipe output = report.read ? TPipe::Make(kAboveChildsOwn) : TPipe();
    TPipe order = output.read ? TPipe::Make(kAboveChildsOwn) : TPipe();
    if (!order.read) {
        NotStarted(std::strerror(errno));
        return;
    }
    // Written whole before the start, and far shorter than a pipe holds.
    static const std::string token = NewToken();
    const std::string orderRecord =
        TChildOrder{token, fullName, getpid(), failsOnNoChecks, childvariables::kReportFd}.Encode();
    if (write(order.write.Get(), orderRecord.data(), orderRecord.size()) !=
        static_cast<ssize_t>(orderRecord.size())) {
        NotStarted(std::string("the order could not be written: ") + std::strerror(errno));
        return;
    }
    order.write.Close();

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        if (InheritedByChild(*entry))
            variables.emplace_back(*entry);
    variables.push_back(std::string(kChildVariable) + "=" +
                        ChildVariableValue(childvariables::kOrderFd, token));
    std::vector<char*> environment;
    environment.reserve(variables.size() + 1);
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write.Get(), 1);
    posix_spawn_file_actions_adddup2(&actions, output.write.Get(), 2);
    posix_spawn_file_actions_adddup2(&actions, report.write.Get(), childvariables::kReportFd);
    posix_spawn_file_actions_adddup2(&actions, order.read.Get(), childvariables::kOrderFd);
    // The executed path resolves in the child, which holds the descriptor until it executes.
    // It stays open across the exec too (a dup2 onto itself clears close-on-exec): a tool that
    // runs the child under itself, valgrind's --trace-children, opens the path only then.
    posix_spawn_file_actions_adddup2(&actions, self.fd.Get(), self.fd.Get());
    const std::string image = "/proc/self/fd/" + std::to_string(self.fd.Get());
    std::string program = self.path.empty() ? image : self.path;
    char* arguments[] = {program.data(), nullptr};
    // A test runs with SIGPIPE as a program on its own has it, whatever its runner chose.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int failed = posix_spawn(&impl_->pid, image.c_str(), &actions, &attributes, arguments,
                                   environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        NotStarted(std::strerror(failed));
        return;
    }
    // The child holds the writing ends; the pipes end when it does.
    impl_->report = std::move(report.read);
    impl_->output = std::move(output.read);
    fcntl(impl_->report.Get(), F_SETFL, O_NONBLOCK);
    fcntl(impl_->output.Get(), F_SETFL, O_NONBLOCK);
}

TTestProcess::~TTestProcess() {
    Kill();
}

bool TTestProcess::Wait(std::chrono::milliseconds wait) {
    Impl& p = *impl_;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!ended_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fds[2];
        nfds_t count = 0;
        for (const TFd* fd : {&p.report, &p.output})
            if (*fd)
                fds[count++] = {fd->Get(), POLLIN, 0};
        if (count == 0) {
            // Both pipes are at their end: the child is ending, or has closed them.
            if (p.Reap(*this, WNOHANG) || left.count() <= 0)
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
            p.Reap(*this, WNOHANG);
            break;
        }
        p.Drain(*this, p.report);
        p.Drain(*this, p.output);
    }
    return ended_;
}

void TTestProcess::Kill() {
    if (ended_ || impl_->pid <= 0)
        return;
    kill(impl_->pid, SIGKILL);
    impl_->Reap(*this, 0);
}

} // namespace calvaro::testkit
