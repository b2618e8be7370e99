/*
 * Builds the texts of a runner window from counts, seconds and test outcomes. The functions share
 * no state; those that need the same wording call one another, so a time or a kind of problem
 * reads alike wherever it is shown.
 */
#include "testlib/runner/RunnerTexts.h"

#include <charconv>

namespace calvaro::runner {

using testkit::TTestOutcome;

std::string SecondsText(double seconds) {
    // Whatever the locale: a window shows the same figures as the text report.
    char text[64];
    // Three digits after the point: 2.5 gives "2.500". to_chars writes no terminating zero, so the
    // string is built from the range up to end.ptr.
    const auto end =
        std::to_chars(text, text + sizeof text - 2, seconds, std::chars_format::fixed, 3);
    return std::string(text, end.ptr) + " s";
}

std::string StatusText(TTestOutcome::Status status) {
    switch (status) {
    case TTestOutcome::Status::Passed:
        return "OK";
    case TTestOutcome::Status::Failed:
        return "Failure";
    case TTestOutcome::Status::Error:
        return "Error";
    case TTestOutcome::Status::Skipped:
        return "Skipped";
    }
    // Reached only by a value outside the four above; the switch has no default, so a compiler can
    // warn when a status is added.
    return {};
}

std::string RunCountText(int count) {
    return "Tests run: " + std::to_string(count);
}

std::string FailureCountText(int count) {
    return "Failures: " + std::to_string(count);
}

std::string ErrorCountText(int count) {
    return "Errors: " + std::to_string(count);
}

std::string TimeText(double seconds) {
    return "Time: " + SecondsText(seconds);
}

std::string ProgressText(int done, int total) {
    return std::to_string(done) + " / " + std::to_string(total);
}

std::string ProblemKindText(testkit::TTestProblem::Kind kind) {
    return kind == testkit::TTestProblem::Kind::Error ? "Error" : "Failure";
}

std::vector<TProblemRow> ProblemRows(const TTestOutcome& outcome) {
    std::vector<TProblemRow> rows;
    for (const testkit::TTestProblem& problem : outcome.problems) {
        TProblemRow row;
        row.test = outcome.FullName();
        row.kind = ProblemKindText(problem.kind);
        row.message = problem.message;
        // Done before the summary is cut, so that the first line names the exception class too.
        if (problem.kind == testkit::TTestProblem::Kind::Error && !problem.exceptionClass.empty())
            row.message = problem.exceptionClass + ": " + row.message;
        // A message of one line has no '\n'; find then gives npos and substr takes it whole.
        row.summary = row.message.substr(0, row.message.find('\n'));
        row.place = problem.Place();
        // For an error this can read "Suite.test: Error", then "std::runtime_error: bad", then "at
        // a.cpp:12", each on its own line.
        row.copy = row.test + ": " + row.kind + "\n" + row.message;
        // A place in a file is "at" it; one without a file already reads "in SetUp".
        if (!problem.file.empty())
            row.copy += "\nat " + row.place;
        else if (!row.place.empty())
            row.copy += "\n" + row.place;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string SettingsNotSavedText(std::string_view why) {
    return "Settings not saved: " + std::string(why);
}

} // namespace calvaro::runner
