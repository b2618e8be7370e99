// Starts a program on the current X display and measures, the same way for every program, the
// time from exec to its first top-level window being mapped, the processor time its threads
// used until then (less disturbed by a busy machine), and its resident memory once the window
// has been up for a moment. Prints "<microseconds> <cpu microseconds> <VmRSS kB>" and ends the
// program.
//
//   StartupProbe <settle-ms> <program> [arguments...]
//
// Run it without a window manager, so that the program's own window is mapped on the root.
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long RssKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Processor time of every thread so far, from the scheduler's own accounting (nanoseconds).
long long CpuNanoseconds(pid_t pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        if (schedstat >> ns)
            total += ns;
    }
    return total;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <settle-ms> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "StartupProbe: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }

    const auto deadline = started + std::chrono::seconds(30);
    const int fd = ConnectionNumber(display);
    bool mapped = false;
    Clock::time_point shown;
    long long cpu = 0;
    while (!mapped && Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                shown = Clock::now();
                cpu = CpuNanoseconds(pid);
                mapped = true;
                break;
            }
        }
        if (mapped)
            break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 100000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "StartupProbe: %s ended before showing a window\n", argv[2]);
            return 1;
        }
    }
    if (!mapped) {
        std::fprintf(stderr, "StartupProbe: no window within 30 s\n");
        End(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = RssKilobytes(pid);
    End(pid);
    XCloseDisplay(display);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(shown - started);
    std::printf("%lld %lld %ld\n", static_cast<long long>(micros.count()), cpu / 1000, rss);
    return 0;
}
