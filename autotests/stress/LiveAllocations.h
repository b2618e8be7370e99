#pragma once

#include <cstddef>

namespace calvaro::stress {

// Blocks and bytes handed out by operator new and not yet given back, counted through the
// allocation hook from before the test program's static constructors.
struct LiveAllocations {
    long long blocks;
    long long bytes;
};

LiveAllocations CurrentLiveAllocations() noexcept;

} // namespace calvaro::stress
