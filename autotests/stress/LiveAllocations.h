#pragma once

#include <cstddef>

namespace calvaro::stress {

// Blocks and bytes handed out by operator new and not yet given back, counted by the
// replacement operators of the test program that links LiveAllocations.cpp.
struct LiveAllocations {
    long long blocks;
    long long bytes;
};

LiveAllocations CurrentLiveAllocations() noexcept;

} // namespace calvaro::stress
