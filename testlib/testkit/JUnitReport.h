#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <ostream>
#include <string>
#include <vector>

namespace calvaro::testkit {

// Writes the outcomes as a JUnit XML report: a test suite element per suite, in the order the
// tests ran, a failure element per failure and an error element per error.
void WriteJUnitReport(std::ostream& out, const std::vector<TTestOutcome>& outcomes, double seconds);

// Where GoogleTest's GTEST_OUTPUT asks for an XML report ("xml", "xml:file", "xml:folder/"),
// for the program of the path given; empty when it asks for none.
std::string JUnitReportPath(const std::string& programPath);

} // namespace calvaro::testkit
