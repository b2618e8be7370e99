#pragma once

#include <cstddef>

namespace calvaro::rtl {

// Sees every block that operator new hands out and operator delete takes back, in all their
// forms (single and array, sized, aligned, nothrow). Linking the calvaro_rtl_allocations
// object library replaces the forms that the others call (on Linux and Windows; not under
// Clang's AddressSanitizer); with no hook installed each call costs one relaxed load and a
// predicted branch.
//
// `allocated` runs after a block was allocated, `freed` before a block is freed (never with a
// null block), on whichever thread does it. Neither may allocate through operator new.
struct AllocationHook {
    void (*allocated)(void* block, std::size_t size) noexcept;
    void (*freed)(void* block) noexcept;
};

// Makes `hook` the one that is called (nullptr: none) and returns the previous one. A hook
// must stay valid to the end of the program: another thread may still be calling it.
const AllocationHook* InstallAllocationHook(const AllocationHook* hook) noexcept;

} // namespace calvaro::rtl
