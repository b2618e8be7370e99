// The leak report: started under a debugger, the program lists at its very end the blocks
// allocated through operator new that were never freed, seen through the allocation hook.
// Otherwise every allocation costs one well-predicted branch. Sanitizer builds report leaks
// themselves. The debugger flag comes from /proc on Linux, from IsDebuggerPresent on Windows,
// where the report also goes to the debugger (OutputDebugString).
#if (defined(__linux__) || defined(_WIN32)) && !defined(__SANITIZE_ADDRESS__)

#include "rtl/AllocationHook.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Open addressing from block address to size, in memory from malloc so that recording never
// recurses into operator new. Qt allocates on more than one thread, hence the lock.
struct Slot {
    void* block;
    std::size_t size;
};

void* const kTombstone = reinterpret_cast<void*>(1);

Slot* g_slots = nullptr;
std::size_t g_capacity = 0; // a power of two
std::size_t g_used = 0;     // live blocks and tombstones
std::size_t g_live = 0;
std::mutex g_lock;

std::size_t HashOf(void* block) {
    auto h = reinterpret_cast<std::uintptr_t>(block) >> 4;
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void InsertNoGrow(void* block, std::size_t size) {
    std::size_t i = HashOf(block) & (g_capacity - 1);
    while (g_slots[i].block != nullptr && g_slots[i].block != kTombstone)
        i = (i + 1) & (g_capacity - 1);
    if (g_slots[i].block == nullptr)
        ++g_used;
    g_slots[i] = {block, size};
    ++g_live;
}

bool Grow() {
    const std::size_t capacity = g_capacity ? g_capacity * 2 : 4096;
    auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (slots == nullptr)
        return false;
    Slot* old = g_slots;
    const std::size_t oldCapacity = g_capacity;
    g_slots = slots;
    g_capacity = capacity;
    g_used = 0;
    g_live = 0;
    for (std::size_t i = 0; i < oldCapacity; ++i)
        if (old[i].block != nullptr && old[i].block != kTombstone)
            InsertNoGrow(old[i].block, old[i].size);
    std::free(old);
    return true;
}

void Record(void* block, std::size_t size) noexcept {
    std::lock_guard guard(g_lock);
    if ((g_used + 1) * 4 > g_capacity * 3 && !Grow())
        return;
    InsertNoGrow(block, size);
}

void Forget(void* block) noexcept {
    std::lock_guard guard(g_lock);
    if (g_capacity == 0)
        return;
    for (std::size_t i = HashOf(block) & (g_capacity - 1); g_slots[i].block != nullptr;
         i = (i + 1) & (g_capacity - 1)) {
        if (g_slots[i].block == block) {
            g_slots[i].block = kTombstone;
            --g_live;
            return;
        }
    }
}

#if defined(_WIN32)

bool UnderDebugger() {
    return IsDebuggerPresent() != 0;
}

void WriteAll(const char* text, std::size_t length) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
    // The report is ASCII: its characters widen one by one.
    wchar_t wide[128];
    const std::size_t n = std::min(length, std::size(wide) - 1);
    std::copy(text, text + n, wide);
    wide[n] = L'\0';
    OutputDebugStringW(wide);
}

#else

bool UnderDebugger() {
    // /proc/self/status names the tracing process; 0 when there is none.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    buffer[n] = '\0';
    const char* line = std::strstr(buffer, "TracerPid:");
    return line != nullptr && std::strtol(line + 10, nullptr, 10) != 0;
}

void WriteAll(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

#endif

void Printf(const char* format, auto... args) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, format, args...);
    if (n > 0)
        WriteAll(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
}

int CompareSizes(const void* a, const void* b) {
    const auto x = *static_cast<const std::size_t*>(a);
    const auto y = *static_cast<const std::size_t*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

constexpr calvaro::rtl::AllocationHook kLeakReport{Record, Forget};

// Set once before main, read once at the report.
bool g_reporting = false;

// Before the other static constructors, so that their allocations are seen too.
__attribute__((constructor(101))) void StartLeakReport() {
    g_reporting = UnderDebugger();
    if (g_reporting)
        calvaro::rtl::InstallAllocationHook(&kLeakReport);
}

// Runs after main has returned, the static destructors and the atexit handlers.
__attribute__((destructor)) void FinishLeakReport() {
    if (!g_reporting)
        return;
    calvaro::rtl::InstallAllocationHook(nullptr);
    std::lock_guard guard(g_lock);
    Printf("%zu memory blocks still allocated\n", g_live);
    if (g_live == 0)
        return;
    auto* sizes = static_cast<std::size_t*>(std::malloc(g_live * sizeof(std::size_t)));
    if (sizes == nullptr)
        return;
    std::size_t count = 0;
    for (std::size_t i = 0; i < g_capacity; ++i)
        if (g_slots[i].block != nullptr && g_slots[i].block != kTombstone)
            sizes[count++] = g_slots[i].size;
    std::qsort(sizes, count, sizeof(std::size_t), CompareSizes);
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i;
        while (j < count && sizes[j] == sizes[i])
            ++j;
        Printf("  %zu bytes: %zu\n", sizes[i], j - i);
        i = j;
    }
    std::free(sizes);
}

} // namespace

#endif
