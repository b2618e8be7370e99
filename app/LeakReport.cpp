// The leak report: started under a debugger, the program lists at its very end the blocks
// allocated through operator new that were never freed. Otherwise every allocation costs one
// well-predicted branch. Sanitizer builds keep their own allocator and report leaks themselves.
// Linux only: the debugger flag comes from /proc.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <unistd.h>

namespace {

// Set once before main, cleared once at the report; relaxed loads cost a plain read.
std::atomic<bool> g_tracking{false};

bool Tracking() {
    return __builtin_expect(g_tracking.load(std::memory_order_relaxed), false);
}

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

void Record(void* block, std::size_t size) {
    std::lock_guard guard(g_lock);
    if ((g_used + 1) * 4 > g_capacity * 3 && !Grow())
        return;
    InsertNoGrow(block, size);
}

void Forget(void* block) {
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

// Before the other static constructors, so that their allocations are seen too.
__attribute__((constructor(101))) void StartLeakReport() {
    g_tracking.store(UnderDebugger(), std::memory_order_relaxed);
}

// Runs after main has returned, the static destructors and the atexit handlers.
__attribute__((destructor)) void FinishLeakReport() {
    if (!Tracking())
        return;
    g_tracking.store(false, std::memory_order_relaxed);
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

void* Allocate(std::size_t size) noexcept {
    void* block = std::malloc(size != 0 ? size : 1);
    if (Tracking() && block != nullptr)
        Record(block, size);
    return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    void* block = nullptr;
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    if (::posix_memalign(&block, align, size != 0 ? size : 1) != 0)
        return nullptr;
    if (Tracking())
        Record(block, size);
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr)
        return;
    if (Tracking())
        Forget(block);
    std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* block = Allocate(size))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    for (;;) {
        if (void* block = AllocateAligned(size, alignment))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}

#endif
