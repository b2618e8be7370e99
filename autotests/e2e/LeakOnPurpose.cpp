// Linked into a test build of the calculator only: one block that is never freed, of a size
// that nothing else allocates, so that the leak report's test sees a report that counts.
#include <new>

namespace {

[[maybe_unused]] void* volatile g_leftOnPurpose = ::operator new(4242);

} // namespace
