#pragma once

#include <string>
#include <vector>

namespace calvaro::testkit {

// What went wrong in a test: a failed check or assertion (a failure), or an exception that
// ended a step of the test (an error).
struct TTestProblem {
    enum class Kind { Failure, Error };

    Kind kind = Kind::Failure;
    std::string message;
    std::string file;
    int line = -1;
    // Errors only: the class of the exception and the step it ended ("SetUp", ...).
    std::string exceptionClass;
    std::string step;

    // Where it happened: "file:line", or the step of an error.
    std::string Place() const;
    // As a report gives it, line by line: for an error "<class> raised in <step>:", then the
    // message, then "at <file>:<line>" where a line is known ("in <step>" for an error that
    // names no class). A crash has no line, and no empty place.
    std::string Text() const;
    // The same under the name of its test and its kind: "Suite.test: failure" or ": error".
    std::string TextOfTest(const std::string& fullName) const;
};

// The outcome of one test of a run.
struct TTestOutcome {
    enum class Status { Passed, Failed, Error, Skipped };

    std::string suite;
    std::string name;
    Status status = Status::Passed;
    std::vector<TTestProblem> problems;
    // How long the test took, the start of its process included.
    double seconds = 0;

    std::string FullName() const { return suite + "." + name; }
};

// How many of the outcomes have the status.
int CountOf(const std::vector<TTestOutcome>& outcomes, TTestOutcome::Status status) noexcept;

} // namespace calvaro::testkit
