// Linked into a test build of the calculator only: one block that is never freed and one that
// is freed at once, each of a size that nothing else allocates, so that the leak report's test
// sees a report that counts the blocks left and forgets the blocks freed.
#include <new>

namespace {

[[maybe_unused]] void* volatile g_leftOnPurpose = ::operator new(4242);

[[maybe_unused]] const bool g_freedOnPurpose = [] {
    void* volatile block = ::operator new(4343);
    ::operator delete(block);
    return true;
}();

} // namespace
