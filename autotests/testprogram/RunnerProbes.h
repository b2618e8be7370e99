#pragma once

// The probe tests that the runner's own tests run in children of their program: one that
// passes, fails, throws, crashes or hangs. Only the children register them; the parent lists
// the suites it runs.
#include "rtl/Exception.h"
#include "testlib/testkit/Checks.h"
#include "testlib/testkit/TestMethod.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace calvaro::probes {

class Probe : public ::testing::Test {
public:
    void Passes() { testkit::CheckEquals(1, 1); }
    void Fails() { testkit::CheckEquals(1, 2); }
    void Throws() { throw rtl::EConvertError(u"'x' is not a valid integer value"); }
    void Crashes() { std::abort(); }
    void Hangs() {
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
};

inline void RegisterProbes() {
    using testkit::RegisterTestMethod;
    RegisterTestMethod("Alpha", "Passes", &Probe::Passes);
    RegisterTestMethod("Alpha", "Fails", &Probe::Fails);
    RegisterTestMethod("Beta", "Passes", &Probe::Passes);
    RegisterTestMethod("Beta", "Throws", &Probe::Throws);
    RegisterTestMethod("Beta", "Crashes", &Probe::Crashes);
    RegisterTestMethod("Beta", "Hangs", &Probe::Hangs);
}

} // namespace calvaro::probes
