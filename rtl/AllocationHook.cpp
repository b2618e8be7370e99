#include "rtl/AllocationHook.h"

#include <atomic>

namespace {

// Hooks are static constants, so a relaxed load is enough to read one: it costs a plain read.
std::atomic<const calvaro::rtl::AllocationHook*> g_hook{nullptr};

} // namespace

const calvaro::rtl::AllocationHook*
calvaro::rtl::InstallAllocationHook(const AllocationHook* hook) noexcept {
    return g_hook.exchange(hook, std::memory_order_relaxed);
}

#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang links AddressSanitizer's operators into the program itself, where ours would hide
// them all: nothing is replaced there, and the hook sees no block.
#define CALVARO_SANITIZER_OPERATORS_IN_PROGRAM 1
#endif
#endif

#if (defined(__linux__) || defined(_WIN32)) && !defined(CALVARO_SANITIZER_OPERATORS_IN_PROGRAM)

#include <algorithm>
#include <cstdlib>
#include <new>
#if defined(_WIN32)
#include <malloc.h>
#endif

namespace {

void* Allocated(void* block, std::size_t size) noexcept {
    const calvaro::rtl::AllocationHook* hook = g_hook.load(std::memory_order_relaxed);
    if (__builtin_expect(hook != nullptr, false) && block != nullptr)
        hook->allocated(block, size);
    return block;
}

void Freeing(void* block) noexcept {
    const calvaro::rtl::AllocationHook* hook = g_hook.load(std::memory_order_relaxed);
    if (__builtin_expect(hook != nullptr, false) && block != nullptr)
        hook->freed(block);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

// Under AddressSanitizer the blocks come from its own operators, found behind these ones, so
// that it still checks that each block is freed by the form that allocated it.
#include <dlfcn.h>
#include <unistd.h>

namespace {

template <typename Function> Function Underlying(const char* symbol) noexcept {
    void* next = ::dlsym(RTLD_NEXT, symbol);
    if (next == nullptr) {
        static const char kMissing[] = "operator new or delete not found behind the hook\n";
        static_cast<void>(::write(STDERR_FILENO, kMissing, sizeof kMissing - 1));
        std::abort();
    }
    return reinterpret_cast<Function>(next);
}

} // namespace

#define CALVARO_UNDERLYING(type, symbol)                                                           \
    [] {                                                                                           \
        static const auto next = Underlying<type>(symbol);                                         \
        return next;                                                                               \
    }()
#define CALVARO_ALLOCATE(params, qualifiers, symbol)                                               \
    CALVARO_UNDERLYING(void*(*)params qualifiers, symbol)
#define CALVARO_RELEASE(params, symbol) CALVARO_UNDERLYING(void(*) params noexcept, symbol)

#else

namespace {

void* Allocate(std::size_t size) noexcept {
    return std::malloc(size != 0 ? size : 1);
}

void* Allocate(std::size_t size, std::align_val_t alignment) noexcept {
    void* block = nullptr;
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
#if defined(_WIN32)
    block = _aligned_malloc(size != 0 ? size : 1, align);
    return block;
#else
    return ::posix_memalign(&block, align, size != 0 ? size : 1) == 0 ? block : nullptr;
#endif
}

template <typename... Alignment> void* Make(std::size_t size, Alignment... alignment) {
    for (;;) {
        if (void* block = Allocate(size, alignment...))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void Release(void* block) noexcept {
    std::free(block);
}

void Release(void* block, std::align_val_t) noexcept {
#if defined(_WIN32)
    _aligned_free(block); // Windows keeps aligned blocks apart
#else
    std::free(block);
#endif
}

} // namespace

#define CALVARO_ALLOCATE(params, qualifiers, symbol) Make
#define CALVARO_RELEASE(params, symbol) Release

#endif

// The parameters are parts of a declarator and an argument list, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define CALVARO_NEW(form, params, qualifiers, args, symbol)                                        \
    void* operator form params qualifiers {                                                        \
        return Allocated(CALVARO_ALLOCATE(params, qualifiers, symbol) args, size);                 \
    }
#define CALVARO_DELETE(form, params, args, symbol)                                                 \
    void operator form params noexcept {                                                           \
        Freeing(block);                                                                            \
        CALVARO_RELEASE(params, symbol) args;                                                      \
    }
// NOLINTEND(bugprone-macro-parentheses)

// The standard library defines the other sixteen forms through these four: each nothrow form
// calls its throwing one, each array form its single-object one, each sized delete its
// unsized one. So every block passes here exactly once, whichever form a program calls.
// The mangled names are those of the 64-bit Itanium ABI, used only under the sanitizer.
#if defined(__GNUC__) && !defined(__clang__)
// GCC asks for the sized deletes beside the unsized ones; the library's call these.
#pragma GCC diagnostic ignored "-Wsized-deallocation"
#endif
CALVARO_NEW(new, (std::size_t size), , (size), "_Znwm")
CALVARO_NEW(new, (std::size_t size, std::align_val_t alignment), , (size, alignment),
            "_ZnwmSt11align_val_t")
CALVARO_DELETE(delete, (void* block), (block), "_ZdlPv")
CALVARO_DELETE(delete, (void* block, std::align_val_t alignment), (block, alignment),
               "_ZdlPvSt11align_val_t")

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer replaces all twenty forms, none through another, to tell which form made
// each block: each of the others is put in front of its own form too.
CALVARO_NEW(new[], (std::size_t size), , (size), "_Znam")
CALVARO_NEW(new, (std::size_t size, const std::nothrow_t& tag), noexcept, (size, tag),
            "_ZnwmRKSt9nothrow_t")
CALVARO_NEW(new[], (std::size_t size, const std::nothrow_t& tag), noexcept, (size, tag),
            "_ZnamRKSt9nothrow_t")
CALVARO_NEW(new[], (std::size_t size, std::align_val_t alignment), , (size, alignment),
            "_ZnamSt11align_val_t")
CALVARO_NEW(new, (std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag),
            noexcept, (size, alignment, tag), "_ZnwmSt11align_val_tRKSt9nothrow_t")
CALVARO_NEW(new[], (std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag),
            noexcept, (size, alignment, tag), "_ZnamSt11align_val_tRKSt9nothrow_t")

CALVARO_DELETE(delete[], (void* block), (block), "_ZdaPv")
CALVARO_DELETE(delete, (void* block, std::size_t size), (block, size), "_ZdlPvm")
CALVARO_DELETE(delete[], (void* block, std::size_t size), (block, size), "_ZdaPvm")
CALVARO_DELETE(delete, (void* block, const std::nothrow_t& tag), (block, tag),
               "_ZdlPvRKSt9nothrow_t")
CALVARO_DELETE(delete[], (void* block, const std::nothrow_t& tag), (block, tag),
               "_ZdaPvRKSt9nothrow_t")
CALVARO_DELETE(delete[], (void* block, std::align_val_t alignment), (block, alignment),
               "_ZdaPvSt11align_val_t")
CALVARO_DELETE(delete, (void* block, std::size_t size, std::align_val_t alignment),
               (block, size, alignment), "_ZdlPvmSt11align_val_t")
CALVARO_DELETE(delete[], (void* block, std::size_t size, std::align_val_t alignment),
               (block, size, alignment), "_ZdaPvmSt11align_val_t")
CALVARO_DELETE(delete, (void* block, std::align_val_t alignment, const std::nothrow_t& tag),
               (block, alignment, tag), "_ZdlPvSt11align_val_tRKSt9nothrow_t")
CALVARO_DELETE(delete[], (void* block, std::align_val_t alignment, const std::nothrow_t& tag),
               (block, alignment, tag), "_ZdaPvSt11align_val_tRKSt9nothrow_t")
#endif

#endif
