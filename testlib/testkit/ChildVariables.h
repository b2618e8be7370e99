#pragma once

// The descriptors that a test process inherits from its runner on Linux, next to standard
// input, output and error.
namespace calvaro::testkit::childvariables {

constexpr int kReportFd = 3; // the child writes its report here
constexpr int kOrderFd = 4;  // the runner's order waits here (ChildOrder.h)

} // namespace calvaro::testkit::childvariables
