#pragma once

#include "testlib/testkit/ChildReport.h"

#include <cstdint>

namespace calvaro::testkit {

// The exit code with which a test process on Windows ends when its test aborts: the child
// ends itself with it from its SIGABRT handler.
constexpr std::uint32_t kAbortedExitCode = 0x40000015; // STATUS_FATAL_APP_EXIT

// How a Windows process ended, from its exit code: an exception that no one handled ends it
// with the exception's code, named after it ("EXCEPTION_ACCESS_VIOLATION"); any other code
// is an exit code.
TChildEnd EndFromExitCode(std::uint32_t code);

} // namespace calvaro::testkit
