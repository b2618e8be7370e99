/*
 * Keeps a running count of live blocks and bytes in two atomics, which the installed hook raises
 * on an allocation and lowers on a release, and which CurrentLiveAllocations reads.
 */
#include "autotests/stress/LiveAllocations.h"

#include "rtl/AllocationHook.h"

#include <atomic>
#include <malloc.h>

namespace {

std::size_t BlockSize(void* block) noexcept {
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

std::atomic<long long> g_blocks{0};
std::atomic<long long> g_bytes{0};

// The requested size is ignored: Freed is given no size, so both ask the allocator, and a block
// takes off exactly what it added.
void Allocated(void* block, std::size_t) noexcept {
    g_blocks.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long long>(BlockSize(block)), std::memory_order_relaxed);
}

void Freed(void* block) noexcept {
    // The block must still be allocated here, because BlockSize looks it up.
    g_blocks.fetch_sub(1, std::memory_order_relaxed);
    g_bytes.fetch_sub(static_cast<long long>(BlockSize(block)), std::memory_order_relaxed);
}

constexpr calvaro::rtl::AllocationHook kCounter{Allocated, Freed};

// Before the other static constructors of the test program, so that their blocks count too.
__attribute__((constructor(101))) void StartCounting() {
    calvaro::rtl::InstallAllocationHook(&kCounter);
}

} // namespace

namespace calvaro::stress {

LiveAllocations CurrentLiveAllocations() noexcept {
    return {g_blocks.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed)};
}

} // namespace calvaro::stress
