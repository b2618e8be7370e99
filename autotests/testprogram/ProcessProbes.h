#pragma once

// The probe tests that the test process tests run in children of their program (its main,
// in ProcessProbes.cpp, registers them there): one for each way a test can end its process,
// or never end, and one for each step an error can leave. The places the tests expect are
// those of ProcessProbes.cpp.
#include "testlib/testkit/TestRun.h"

#include <string>

namespace calvaro::processprobes {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The lines of StepProbe's SetUp and TearDown, and of Probe.ExecutesNoCheck's body.
extern const int kSetUpLine;
extern const int kTearDownLine;
extern const int kExecutesNoCheckLine;

// The outcome's problems, one a line, for a failure's text.
std::string Messages(const testkit::TTestOutcome& outcome);

} // namespace calvaro::processprobes
