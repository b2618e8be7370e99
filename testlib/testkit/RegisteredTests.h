#pragma once

#include "testlib/testkit/TestRunRecorder.h"

#include <string>
#include <vector>

namespace calvaro::testkit {

struct TRegisteredSuite {
    std::string name;
    std::vector<std::string> tests;
};

// The tests registered with GoogleTest, and runs of a chosen part of them.
class TRegisteredTests {
public:
    // The suites in registration order, each with its tests in registration order.
    static std::vector<TRegisteredSuite> List();

    // Runs the tests given by full name ("Suite.test") in registration order, each once,
    // reporting to the recorder, whatever GoogleTest's variables say. Runs nothing when none
    // is given.
    static void Run(const std::vector<std::string>& fullNames, TTestRunRecorder& recorder);
};

} // namespace calvaro::testkit
