// The counter behind the memory checks sees every form of operator new and delete: a form
// that bypassed it would let a leak through those checks unseen.
#include "autotests/stress/LiveAllocations.h"

#include <gtest/gtest.h>
#include <new>
#include <string_view>

namespace {

using calvaro::stress::CurrentLiveAllocations;
using calvaro::stress::LiveAllocations;

struct Plain {
    char bytes[200];
};
struct alignas(64) OverAligned {
    char bytes[200];
};
// A destructor makes new[] keep the element count before the elements, and delete[] pass
// the size of the whole block.
struct Destructed {
    ~Destructed() {} // NOLINT(modernize-use-equals-default): must not be trivial
    char bytes[200];
};
struct alignas(64) AlignedDestructed {
    ~AlignedDestructed() {} // NOLINT(modernize-use-equals-default): must not be trivial
    char bytes[200];
};

struct Form {
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
};

// Each row allocates at least 200 bytes through one form of new and frees them through the
// delete that the language pairs with it; a row fails when that form bypasses the counter or
// passes it twice. Together the rows call all twenty forms.
const Form kForms[] = {
    {"new / sized delete", []() -> void* { return new Plain; },
     [](void* p) { delete static_cast<Plain*>(p); }},
    {"operator new / unsized delete", [] { return ::operator new(200); },
     [](void* p) { ::operator delete(p); }},
    {"new[] / delete[]", []() -> void* { return new char[200]; },
     [](void* p) { delete[] static_cast<char*>(p); }},
    {"nothrow new / sized delete", []() -> void* { return new (std::nothrow) Plain; },
     [](void* p) { delete static_cast<Plain*>(p); }},
    {"nothrow new[] / delete[]", []() -> void* { return new (std::nothrow) char[200]; },
     [](void* p) { delete[] static_cast<char*>(p); }},
    {"nothrow operator new / nothrow delete", [] { return ::operator new(200, std::nothrow); },
     [](void* p) { ::operator delete(p, std::nothrow); }},
    {"aligned new / aligned sized delete", []() -> void* { return new OverAligned; },
     [](void* p) { delete static_cast<OverAligned*>(p); }},
    {"aligned new[] / aligned delete[]", []() -> void* { return new OverAligned[2]; },
     [](void* p) { delete[] static_cast<OverAligned*>(p); }},
    {"aligned nothrow new / aligned sized delete",
     []() -> void* { return new (std::nothrow) OverAligned; },
     [](void* p) { delete static_cast<OverAligned*>(p); }},
    {"new[] / sized delete[]", []() -> void* { return new Destructed[2]; },
     [](void* p) { delete[] static_cast<Destructed*>(p); }},
    {"aligned new[] / aligned sized delete[]", []() -> void* { return new AlignedDestructed[2]; },
     [](void* p) { delete[] static_cast<AlignedDestructed*>(p); }},
    {"aligned nothrow new[] / aligned delete[]",
     []() -> void* { return new (std::nothrow) OverAligned[2]; },
     [](void* p) { delete[] static_cast<OverAligned*>(p); }},
    {"aligned operator new / aligned unsized delete",
     [] { return ::operator new (200, std::align_val_t{64}); },
     [](void* p) { ::operator delete (p, std::align_val_t{64}); }},
    {"aligned nothrow operator new / aligned nothrow delete",
     [] { return ::operator new (200, std::align_val_t{64}, std::nothrow); },
     [](void* p) { ::operator delete (p, std::align_val_t{64}, std::nothrow); }},
    {"nothrow operator new[] / nothrow delete[]",
     [] { return ::operator new[](200, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::nothrow); }},
    {"aligned nothrow operator new[] / aligned nothrow delete[]",
     [] { return ::operator new[](200, std::align_val_t{64}, std::nothrow); },
     [](void* p) { ::operator delete[](p, std::align_val_t{64}, std::nothrow); }},
};

// _msize cannot size the blocks of _aligned_malloc: on Windows those are counted, not measured.
bool BytesAreMeasured(const Form& form) {
#ifdef _WIN32
    return !std::string_view(form.name).starts_with("aligned");
#else
    static_cast<void>(form);
    return true;
#endif
}

// Keeps the compiler from leaving out an allocation that nothing else uses.
void* volatile g_escaped = nullptr;

TEST(LiveAllocations, CountEveryFormOfNewAndGiveBackOnItsDelete) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const LiveAllocations before = CurrentLiveAllocations();
        void* block = form.allocate();
        g_escaped = block;
        const LiveAllocations held = CurrentLiveAllocations();
        form.release(block);
        const LiveAllocations after = CurrentLiveAllocations();

        EXPECT_EQ(held.blocks, before.blocks + 1);
        if (BytesAreMeasured(form)) {
            EXPECT_GE(held.bytes, before.bytes + 200);
        }
        EXPECT_EQ(after.blocks, before.blocks);
        EXPECT_EQ(after.bytes, before.bytes);
    }
}

} // namespace
