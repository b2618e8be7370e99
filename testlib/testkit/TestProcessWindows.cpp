// Processes are started, watched and ended with Win32 calls. A job object holds every child,
// so that none outlives the runner, however the runner ends.
#include "testlib/testkit/ChildOrder.h"
#include "testlib/testkit/SystemErrorText.h"
#include "testlib/testkit/TestProcess.h"
#include "testlib/testkit/WindowsEnd.h"

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>
#include <windows.h>

namespace calvaro::testkit {

namespace {

// A handle that is ours alone, closed when it goes.
class THandle {
public:
    THandle() = default;
    explicit THandle(HANDLE handle) noexcept
        : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    THandle(THandle&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)) {}
    THandle& operator=(THandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() { Close(); }

    HANDLE Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    void Close() noexcept {
        if (handle_)
            CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// A pipe of which the child gets one end, made inheritable; the runner keeps the other.
struct TPipe {
    THandle ours;
    THandle childs;

    // childReads: the child reads (the order), else it writes (its report and output).
    static TPipe Make(bool childReads) {
        SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!CreatePipe(&read, &write, &attributes, 1 << 16))
            return {};
        TPipe pipe{THandle(childReads ? write : read), THandle(childReads ? read : write)};
        if (!SetHandleInformation(pipe.childs.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
            return {};
        return pipe;
    }
};

std::string LastError(const char* what) {
    return std::string(what) + ": " + SystemErrorText(GetLastError());
}

// The program's own file: Windows keeps a running program's file from being overwritten.
const std::wstring& SelfPath() {
    static const std::wstring path = [] {
        std::wstring buffer(32768, L'\0');
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        buffer.resize(length < buffer.size() ? length : 0);
        return buffer;
    }();
    return path;
}

// The job that holds every child of this runner: closed with the runner, it ends them.
HANDLE Job() {
    static const THandle job = [] {
        THandle made(CreateJobObjectW(nullptr, nullptr));
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made && !SetInformationJobObject(made.Get(), JobObjectExtendedLimitInformation, &limits,
                                             sizeof limits))
            made.Close();
        return made;
    }();
    return job.Get();
}

// The runner's environment less what a child does not inherit, and the child's variable.
std::vector<wchar_t> ChildEnvironment(const std::string& childVariable) {
    std::vector<wchar_t> block;
    if (wchar_t* strings = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = strings; *entry; entry += std::wcslen(entry) + 1) {
            // The names that are left out are ASCII; a lossy copy is enough to tell them.
            std::string name;
            for (const wchar_t* c = entry; *c && name.size() < 64; ++c)
                name += *c < 0x80 ? static_cast<char>(*c) : '?';
            if (InheritedByChild(name))
                block.insert(block.end(), entry, entry + std::wcslen(entry) + 1);
        }
        FreeEnvironmentStringsW(strings);
    }
    block.insert(block.end(), childVariable.begin(), childVariable.end());
    block.push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

} // namespace

struct TTestProcess::Impl {
    THandle process;
    THandle report;
    THandle output;

    // Reads what waits in the pipe, without waiting for more.
    void Drain(TTestProcess& owner, THandle& pipe) {
        char buffer[16384];
        DWORD waiting = 0;
        while (pipe && PeekNamedPipe(pipe.Get(), nullptr, 0, nullptr, &waiting, nullptr) &&
               waiting > 0) {
            DWORD got = 0;
            if (!ReadFile(pipe.Get(), buffer, std::min<DWORD>(waiting, sizeof buffer), &got,
                          nullptr) ||
                got == 0)
                break;
            const std::string_view bytes(buffer, got);
            if (&pipe == &report)
                owner.reader_.Feed(bytes);
            else
                owner.KeepOutput(bytes);
        }
    }

    bool Reap(TTestProcess& owner, DWORD wait) {
        if (WaitForSingleObject(process.Get(), wait) != WAIT_OBJECT_0)
            return false;
        // All the child wrote is in the pipes now; a process it started may hold them open.
        Drain(owner, report);
        Drain(owner, output);
        DWORD code = 0;
        GetExitCodeProcess(process.Get(), &code);
        owner.end_ = EndFromExitCode(code);
        owner.ended_ = true;
        process.Close();
        report.Close();
        output.Close();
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
    const std::wstring& self = SelfPath();
    if (self.empty()) {
        NotStarted(LastError("the program's own file cannot be named"));
        return;
    }
    TPipe report = TPipe::Make(false);
    TPipe output = report.ours ? TPipe::Make(false) : TPipe();
    TPipe order = output.ours ? TPipe::Make(true) : TPipe();
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    THandle input(order.ours ? CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           &inheritable, OPEN_EXISTING, 0, nullptr)
                             : nullptr);
    if (!input) {
        NotStarted(LastError("the pipes cannot be made"));
        return;
    }
    // Written whole before the start, and far shorter than the pipe holds.
    static const std::string token = NewToken();
    const auto handleNumber = [](const THandle& h) {
        return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(h.Get()));
    };
    const std::string orderRecord =
        TChildOrder{token, fullName, static_cast<std::int64_t>(GetCurrentProcessId()),
                    failsOnNoChecks, handleNumber(report.childs)}
            .Encode();
    DWORD written = 0;
    if (!WriteFile(order.ours.Get(), orderRecord.data(), static_cast<DWORD>(orderRecord.size()),
                   &written, nullptr) ||
        written != orderRecord.size()) {
        NotStarted(LastError("the order could not be written"));
        return;
    }
    order.ours.Close();

    // The child inherits these handles and no other of the runner's.
    HANDLE inherited[] = {input.Get(), output.childs.Get(), report.childs.Get(),
                          order.childs.Get()};
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributeBytes(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBytes.data());
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input.Get();
    startup.StartupInfo.hStdOutput = output.childs.Get();
    startup.StartupInfo.hStdError = output.childs.Get();
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        NotStarted(LastError("the handles cannot be listed"));
        return;
    }
    startup.lpAttributeList = attributes;
    const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                  static_cast<void*>(inherited), sizeof inherited,
                                                  nullptr, nullptr);
    std::vector<wchar_t> environment = ChildEnvironment(
        std::string(kChildVariable) + "=" + ChildVariableValue(handleNumber(order.childs), token));
    std::wstring commandLine = L"\"" + self + L"\"";
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that not even its first step outlives the runner.
    const bool made =
        listed && CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                 CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT |
                                     EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW,
                                 environment.data(), nullptr, &startup.StartupInfo, &started);
    const std::string why = made ? std::string() : LastError("the program cannot be started");
    DeleteProcThreadAttributeList(attributes);
    if (!made) {
        NotStarted(why);
        return;
    }
    impl_->process = THandle(started.hProcess);
    const THandle thread(started.hThread);
    if (!Job() || !AssignProcessToJobObject(Job(), started.hProcess)) {
        const std::string notInJob = LastError("the test process cannot be put in the job");
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, INFINITE);
        NotStarted(notInJob);
        return;
    }
    ResumeThread(thread.Get());
    impl_->report = std::move(report.ours);
    impl_->output = std::move(output.ours);
}

TTestProcess::~TTestProcess() {
    Kill();
}

bool TTestProcess::Wait(std::chrono::milliseconds wait) {
    Impl& p = *impl_;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!ended_) {
        p.Drain(*this, p.report);
        p.Drain(*this, p.output);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Pipes cannot be waited on with the process: look at them every few milliseconds.
        const DWORD step = static_cast<DWORD>(std::clamp<long long>(left.count(), 0, 5));
        if (p.Reap(*this, step) || left.count() <= 0)
            break;
    }
    return ended_;
}

void TTestProcess::Kill() {
    if (ended_ || !impl_->process)
        return;
    TerminateProcess(impl_->process.Get(), 1);
    impl_->Reap(*this, INFINITE);
}

} // namespace calvaro::testkit
