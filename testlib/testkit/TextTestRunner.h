#pragma once

#include "testlib/testkit/JUnitReport.h"

#include <ostream>

namespace calvaro::testkit {

// Runs every registered test at once, each in a process of its own, and writes a text report:
// one line per test with its outcome, the message of each failure and error under it, and a
// closing line with the counts; the JUnit XML report as well when one is asked for. Waits for
// nothing.
class TTextTestRunner {
public:
    // The exit codes of a run.
    static constexpr int kAllPassed = 0;
    static constexpr int kNotAllPassed = 1; // a test failed or ended by an error
    // A report could not be written, or the XML report asked for cannot be: said in one line
    // on standard error (and then no test runs).
    static constexpr int kReportNotWritten = 2;

    // Returns the run's exit code.
    static int RunRegisteredTests(std::ostream& out, const TJUnitReportRequest& xmlReport);
};

} // namespace calvaro::testkit
