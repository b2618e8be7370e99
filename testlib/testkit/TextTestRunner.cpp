#include "testlib/testkit/TextTestRunner.h"

#include "testlib/testkit/TestRunRecorder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace testkit {

namespace {

const char* StatusText(TTestOutcome::Status status) {
    switch (status) {
    case TTestOutcome::Status::Passed:
        return "OK     ";
    case TTestOutcome::Status::Failed:
        return "FAILURE";
    case TTestOutcome::Status::Error:
        return "ERROR  ";
    case TTestOutcome::Status::Skipped:
        return "SKIPPED";
    }
    return "?";
}

void WriteIndented(std::ostream& out, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        out << "           " << line << '\n';
}

} // namespace

bool TTextTestRunner::RunRegisteredTests(std::ostream& out) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // The report replaces GoogleTest's own console output; its XML output stays.
    delete listeners.Release(listeners.default_result_printer());

    TTestRunRecorder recorder;
    std::string suite;
    recorder.SetOnTestEnd([&](const TTestOutcome& outcome) {
        if (outcome.suite != suite) {
            suite = outcome.suite;
            out << suite << '\n';
        }
        out << "  " << StatusText(outcome.status) << "  " << outcome.name << '\n';
        for (const TTestProblem& problem : outcome.problems) {
            if (problem.kind == TTestProblem::Kind::Error && !problem.exceptionClass.empty())
                WriteIndented(out, problem.exceptionClass + " raised in " + problem.step + ":");
            WriteIndented(out, problem.message);
            if (problem.kind == TTestProblem::Kind::Failure && !problem.file.empty())
                WriteIndented(out, "at " + problem.Place());
        }
        out.flush();
    });
    listeners.Append(&recorder);
    const bool passed = testing::UnitTest::GetInstance()->Run() == 0;
    listeners.Release(&recorder); // the recorder stays ours
    out << "Tests run: " << recorder.RunCount() << ", Failures: " << recorder.FailureCount()
        << ", Errors: " << recorder.ErrorCount() << '\n';
    out.flush();
    return passed;
}

} // namespace testkit
