#include "testlib/testkit/ChildSystem.h"
#include "testlib/testkit/ChildVariables.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvaro::testkit::childsystem {

namespace {

constexpr std::size_t kLongestOrder = 1 << 16;

} // namespace

std::optional<std::string> TakeOrder(std::int64_t handle) {
    // Only the runner's descriptor is looked at: a stray variable must not take a byte of
    // some other pipe, standard input say.
    struct stat status {};
    if (handle != childvariables::kOrderFd || fstat(childvariables::kOrderFd, &status) != 0 ||
        !S_ISFIFO(status.st_mode))
        return std::nullopt;
    // The runner wrote the whole order before it started this process.
    std::string bytes;
    char buffer[4096];
    for (;;) {
        pollfd ready{childvariables::kOrderFd, POLLIN, 0};
        if (poll(&ready, 1, 0) != 1 || bytes.size() > kLongestOrder)
            break;
        const ssize_t got = read(childvariables::kOrderFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (bytes.empty())
        return std::nullopt;
    close(childvariables::kOrderFd);
    return bytes;
}

bool FollowRunner(std::int64_t runner) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (runner != getppid())
        return false;
    // A crash is the expected end of some tests: no core file for each.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    return true;
}

void Send(std::int64_t handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(static_cast<int>(handle), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace calvaro::testkit::childsystem
