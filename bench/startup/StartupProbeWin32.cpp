// The Windows side of the start-up benchmark: starts a program in the running Wine session (or
// on Windows) and measures the time from its start to its first top-level window being shown,
// the processor time it used until then, and its working set once the window has been up for
// a moment. Prints "<microseconds> <cpu microseconds> <working set kB>" and closes the program.
//
//   startup_probe_win32 <settle-ms> <program> [arguments...]
#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace {

struct Shown {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindShown(HWND window, LPARAM found) {
    auto& shown = *reinterpret_cast<Shown*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != shown.process || !IsWindowVisible(window))
        return TRUE;
    shown.window = window;
    return FALSE;
}

long long Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return (to.QuadPart - from.QuadPart) * 1000000 / frequency;
}

long long CpuMicroseconds(HANDLE process) {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return -1;
    const auto ticks = [](FILETIME t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10; // 100 ns units
}

void End(const PROCESS_INFORMATION& child, HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(child.hProcess, 5000) != WAIT_OBJECT_0) {
        TerminateProcess(child.hProcess, 1);
        WaitForSingleObject(child.hProcess, 5000);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: %ls <settle-ms> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const DWORD settleMs = static_cast<DWORD>(_wtoi(argv[1]));
    std::wstring commandLine;
    for (int i = 2; i < argc; ++i)
        commandLine += (i > 2 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    LARGE_INTEGER started, now;
    QueryPerformanceCounter(&started);
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &child)) {
        std::fwprintf(stderr, L"startup_probe_win32: cannot start %ls (error %lu)\n", argv[2],
                      GetLastError());
        return 1;
    }
    // Polled each millisecond, the same for every program.
    Shown shown{child.dwProcessId, nullptr};
    for (;;) {
        EnumWindows(FindShown, reinterpret_cast<LPARAM>(&shown));
        QueryPerformanceCounter(&now);
        if (shown.window != nullptr)
            break;
        if (WaitForSingleObject(child.hProcess, 1) == WAIT_OBJECT_0) {
            std::fwprintf(stderr, L"startup_probe_win32: %ls ended before showing a window\n",
                          argv[2]);
            return 1;
        }
        if (Microseconds(started, now) > 30000000) {
            std::fwprintf(stderr, L"startup_probe_win32: no window within 30 s\n");
            End(child, nullptr);
            return 1;
        }
    }
    const long long cpu = CpuMicroseconds(child.hProcess);
    Sleep(settleMs);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    const long long workingSet = GetProcessMemoryInfo(child.hProcess, &memory, sizeof memory)
                                     ? static_cast<long long>(memory.WorkingSetSize / 1024)
                                     : -1;
    End(child, shown.window);
    std::printf("%lld %lld %lld\n", Microseconds(started, now), cpu, workingSet);
    return 0;
}
