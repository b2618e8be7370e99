// Where processes are not supported tests run in the runner's own process: no order ever
// comes.
#include "testlib/testkit/ChildSystem.h"

namespace calvaro::testkit::childsystem {

std::optional<std::string> TakeOrder(std::int64_t) {
    return std::nullopt;
}

bool FollowRunner(std::int64_t) {
    return false;
}

void Send(std::int64_t, std::string_view) {}

} // namespace calvaro::testkit::childsystem
