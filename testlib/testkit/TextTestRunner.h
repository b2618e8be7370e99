#pragma once

#include <ostream>

namespace calvaro::testkit {

// Runs every registered test at once, each in a process of its own, and writes a text report:
// one line per test with its outcome, the message of each failure and error under it, and a
// closing line with the counts; with GTEST_OUTPUT=xml:<file> a JUnit XML report as well.
// Waits for nothing. True when every test passed.
class TTextTestRunner {
public:
    static bool RunRegisteredTests(std::ostream& out);
};

} // namespace calvaro::testkit
