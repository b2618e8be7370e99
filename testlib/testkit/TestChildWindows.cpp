#include "testlib/testkit/ChildSystem.h"
#include "testlib/testkit/WindowsEnd.h"

#include <csignal>
#include <windows.h>

namespace calvaro::testkit::childsystem {

namespace {

constexpr DWORD kLongestOrder = 1 << 16;

HANDLE Handle(std::int64_t value) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value));
}

// An exception that no one handles ends the process at once with its code, which the runner
// names: no dialog, no debugger.
LONG WINAPI EndWithTheException(EXCEPTION_POINTERS* exception) {
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void EndAborted(int) {
    TerminateProcess(GetCurrentProcess(), kAbortedExitCode);
}

} // namespace

std::optional<std::string> TakeOrder(std::int64_t handle) {
    const HANDLE pipe = Handle(handle);
    if (handle <= 0 || GetFileType(pipe) != FILE_TYPE_PIPE)
        return std::nullopt;
    // The runner wrote the whole order before it started this process.
    std::string bytes;
    DWORD waiting = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
           bytes.size() <= kLongestOrder) {
        std::string piece(waiting, '\0');
        DWORD got = 0;
        if (!ReadFile(pipe, piece.data(), waiting, &got, nullptr) || got == 0)
            break;
        bytes.append(piece, 0, got);
    }
    if (bytes.empty())
        return std::nullopt;
    CloseHandle(pipe);
    return bytes;
}

bool FollowRunner(std::int64_t) {
    // The runner's job ends this process with the runner.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndWithTheException);
    std::signal(SIGABRT, EndAborted);
    return true;
}

void Send(std::int64_t handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(Handle(handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) ||
            written == 0)
            return;
        bytes.remove_prefix(written);
    }
}

} // namespace calvaro::testkit::childsystem
