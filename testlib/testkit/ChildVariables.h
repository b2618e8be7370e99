#pragma once

#include <string_view>

// What a runner tells its test process, through the environment and the descriptors it
// inherits.
namespace calvaro::testkit::childvariables {

// The test to run, the runner's process id (a child whose runner is gone ends at once) and
// the run's option.
constexpr std::string_view kChild = "CALVARO_TESTKIT_CHILD";
constexpr std::string_view kParent = "CALVARO_TESTKIT_PARENT";
constexpr std::string_view kNoChecks = "CALVARO_TESTKIT_FAIL_IF_NO_CHECKS";
constexpr std::string_view kOwnPrefix = "CALVARO_TESTKIT_";
// The descriptor the child writes its report to.
constexpr int kReportFd = 3;

} // namespace calvaro::testkit::childvariables
