#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace calvaro::runner {

// The texts the runner windows show, written once for every view.

inline constexpr std::string_view kRunningText = "Running";
inline constexpr std::string_view kNotRunText = "Not run";

// "0.125 s"
std::string SecondsText(double seconds);
// A test's result in the tree: "OK", "Failure", "Error", "Skipped".
std::string StatusText(testkit::TTestOutcome::Status status);

std::string RunCountText(int count);     // "Tests run: 9"
std::string FailureCountText(int count); // "Failures: 0"
std::string ErrorCountText(int count);   // "Errors: 0"
std::string TimeText(double seconds);    // "Time: 0.125 s"

// The progress bar's text: "3 / 9".
std::string ProgressText(int done, int total);

// A row of the list of failures and errors.
struct TProblemRow {
    std::string test;    // the test's full name
    std::string kind;    // "Failure" or "Error"
    std::string message; // whole; an error's exception class first
    std::string summary; // the message's first line
    std::string place;   // where it happened: "file:line", "in SetUp"
    std::string copy;    // what Copy puts on the clipboard: the test, the kind, message, place
};

std::string ProblemKindText(testkit::TTestProblem::Kind kind);
// One row for each problem of the outcome, in its order.
std::vector<TProblemRow> ProblemRows(const testkit::TTestOutcome& outcome);

// The status line when the settings are not kept: "Settings not saved: " and why.
std::string SettingsNotSavedText(std::string_view why);

} // namespace calvaro::runner
