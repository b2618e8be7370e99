#pragma once

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace calvaro::testkit {

// A descriptor that is ours alone, closed when it goes: no way out of a function, a failed
// one included, leaves it open.
class TFd {
public:
    TFd() = default;
    explicit TFd(int fd) noexcept
        : fd_(fd) {}
    TFd(TFd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    TFd& operator=(TFd&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() { Close(); }

    int Get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    // Keeps errno as it was: a failure is told by the call that made it.
    void Close() noexcept {
        if (fd_ >= 0) {
            const int error = errno;
            ::close(fd_);
            errno = error;
        }
        fd_ = -1;
    }

    // A close-on-exec copy numbered `lowest` or above; empty, with errno set, on failure.
    TFd CopyAbove(int lowest) const noexcept { return TFd(fcntl(fd_, F_DUPFD_CLOEXEC, lowest)); }

private:
    int fd_ = -1;
};

// Both ends of a pipe, close-on-exec, numbered `lowest` or above; both empty, with errno set,
// when it cannot be made.
struct TPipe {
    TFd read;
    TFd write;

    static TPipe Make(int lowest) noexcept {
        int made[2];
        if (pipe2(made, O_CLOEXEC) != 0)
            return {};
        const TFd low[2] = {TFd(made[0]), TFd(made[1])};
        TPipe pipe{low[0].CopyAbove(lowest), low[1].CopyAbove(lowest)};
        if (!pipe.read || !pipe.write)
            return {};
        return pipe;
    }
};

} // namespace calvaro::testkit
