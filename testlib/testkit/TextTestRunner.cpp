#include "testlib/testkit/TextTestRunner.h"

#include "testlib/testkit/JUnitReport.h"
#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/RunOptions.h"
#include "testlib/testkit/TestRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace calvaro::testkit {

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
    std::vector<std::string> fullNames;
    for (const TRegisteredSuite& suite : TRegisteredTests::List())
        for (const std::string& test : suite.tests)
            fullNames.push_back(suite.name + "." + test);
    TRunSettings settings;
    settings.failsOnNoChecks = TRunOptions::FailsOnNoChecksExecuted();
    settings.timeLimitSeconds = TRunSettings::TimeLimitFromEnvironment();
    TTestRun run(std::move(fullNames), settings);

    std::string suite;
    run.SetOnTestEnd([&](const TTestOutcome& outcome) {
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
    run.RunToEnd();
    out << "Tests run: " << run.RunCount() << ", Failures: " << run.FailureCount()
        << ", Errors: " << run.ErrorCount() << '\n';
    out.flush();

    const std::vector<std::string> arguments = testing::internal::GetArgvs();
    const std::string xmlPath = JUnitReportPath(arguments.empty() ? "" : arguments.front());
    if (!xmlPath.empty()) {
        std::ofstream xml(xmlPath);
        WriteJUnitReport(xml, run.Outcomes(), run.Seconds());
        if (!xml)
            std::cerr << "cannot write the XML report to " << xmlPath << '\n';
    }
    return run.FailureCount() == 0 && run.ErrorCount() == 0;
}

} // namespace calvaro::testkit
