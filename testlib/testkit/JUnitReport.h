#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <ostream>
#include <string>
#include <vector>

namespace calvaro::testkit {

// Writes the outcomes as a JUnit XML report: a test suite element per suite, in the order the
// tests ran, a failure element per failure and an error element per error.
void WriteJUnitReport(std::ostream& out, const std::vector<TTestOutcome>& outcomes, double seconds);

// Writes the report into the file. When that fails, removes what it wrote (a regular file
// only) and returns why, in one line; empty when written.
std::string WriteJUnitReportFile(const std::string& path, const std::vector<TTestOutcome>& outcomes,
                                 double seconds);

// Removes the report an earlier run left at the path (a regular file only), so that a run
// that cannot finish its own leaves none; empty when there is none now, else why not.
std::string RemoveEarlierJUnitReport(const std::string& path);

// The XML report that GoogleTest's GTEST_OUTPUT asks for: "xml" (test_detail.xml),
// "xml:file" or "xml:folder/" (the program's name with .xml, in that folder).
struct TJUnitReportRequest {
    std::string path;  // empty when none is asked for
    std::string error; // why the request cannot be met, in one line

    // Reads GTEST_OUTPUT for the program of the path given, and takes the request from
    // GoogleTest, which would write a report of its own or abort on one it cannot meet.
    // Called before GoogleTest is initialised.
    static TJUnitReportRequest Take(const std::string& programPath);
};

} // namespace calvaro::testkit
