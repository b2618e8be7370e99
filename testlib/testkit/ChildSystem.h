#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a test process needs of the system it runs on, one source per system.
namespace calvaro::testkit::childsystem {

// The bytes waiting in the inherited pipe of the handle, which is then closed; nothing when
// the handle is no such pipe or nothing waits in it (a variable that no runner set).
std::optional<std::string> TakeOrder(std::int64_t handle);
// Ends this process with its runner and keeps crashes from writing core files; false when
// the runner is gone already.
bool FollowRunner(std::int64_t runner);
// Writes the bytes to the handle, all of them or, when it fails, as many as it can.
void Send(std::int64_t handle, std::string_view bytes);

} // namespace calvaro::testkit::childsystem
