#include "testlib/testkit/TextTestRunner.h"

#include "testlib/testkit/JUnitReport.h"
#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/RunOptions.h"
#include "testlib/testkit/TestRun.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace calvaro::testkit {

namespace {

// The four known texts are seven characters wide, so that the test names line up in a column.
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

// The indent of eleven puts each line under the test's name: two spaces, seven for the status, two
// more. A newline at the end of the text adds no empty line.
void WriteIndented(std::ostream& out, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        out << "           " << line << '\n';
}

// Flushes the stream after each test and keeps why the first write failed: the stream itself
// keeps no reason, the failed write leaves it in errno.
class TFlushedOutput {
public:
    explicit TFlushedOutput(std::ostream& out)
        : out_(out) {}
    void Flush() {
        // Another flush would replace the reason saved at the first failure.
        if (failed_)
            return;
        // Cleared first, so that a value left by some earlier call is not taken for the reason; 0
        // after a failure means that none was given, and Failure then leaves it out.
        errno = 0;
        out_.flush();
        failed_ = !out_;
        error_ = failed_ ? errno : 0;
    }
    // Empty when every write went through.
    std::string Failure() const {
        if (!failed_)
            return {};
        return std::string("cannot write the report to standard output") +
               (error_ ? std::string(": ") + std::strerror(error_) : std::string());
    }

private:
    std::ostream& out_;
    bool failed_ = false;
    int error_ = 0;
};

// Names each test on standard error as it starts, so that a test that hangs is seen running.
// On a terminal the line is taken back when the test ends, and the screen shows the report as
// it is written to standard output.
class TStartLines {
public:
    TStartLines()
        : terminal_(isatty(fileno(stderr)) != 0) {}
    void Started(const std::string& fullName) {
        line_ = "Running " + fullName;
        // Without a newline the cursor stays on the line, where Ended can overwrite it. Elsewhere,
        // as in a log file, each name gets a line of its own.
        std::fputs((line_ + (terminal_ ? "" : "\n")).c_str(), stderr);
        std::fflush(stderr);
    }
    void Ended() {
        // For "Running A.b" this writes a carriage return, 11 spaces and another carriage return,
        // so the next text starts in the first column.
        if (terminal_ && !line_.empty())
            std::fputs(("\r" + std::string(line_.size(), ' ') + "\r").c_str(), stderr);
        line_.clear();
    }

private:
    bool terminal_;
    std::string line_;
};

} // namespace

int TTextTestRunner::RunRegisteredTests(std::ostream& out, const TJUnitReportRequest& xmlReport) {
    if (!xmlReport.error.empty()) {
        std::cerr << xmlReport.error << '\n';
        return kReportNotWritten;
    }
    // A run ended before its report is written (killed, or out of time) must not leave an
    // earlier run's report to pass for its own.
    if (!xmlReport.path.empty()) {
        if (const std::string error = RemoveEarlierJUnitReport(xmlReport.path); !error.empty()) {
            std::cerr << error << '\n';
            return kReportNotWritten;
        }
    }
#ifndef _WIN32
    // A reader gone (`| head -1`) is a report that cannot be finished, told by the exit code
    // as on Windows, not a death by SIGPIPE. The tests' processes get the default back.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::vector<std::string> fullNames;
    for (const TRegisteredSuite& suite : TRegisteredTests::List())
        for (const std::string& test : suite.tests)
            fullNames.push_back(suite.name + "." + test);
    TRunSettings settings;
    settings.failsOnNoChecks = TRunOptions::FailsOnNoChecksExecuted();
    settings.timeLimitSeconds = TRunSettings::TimeLimitFromEnvironment();
    TTestRun run(std::move(fullNames), settings);

    TFlushedOutput flushed(out);
    TStartLines startLines;
    run.SetOnTestStart([&](const std::string& fullName) { startLines.Started(fullName); });
    std::string suite;
    run.SetOnTestEnd([&](const TTestOutcome& outcome) {
        startLines.Ended();
        if (outcome.suite != suite) {
            suite = outcome.suite;
            out << suite << '\n';
        }
        out << "  " << StatusText(outcome.status) << "  " << outcome.name << '\n';
        for (const TTestProblem& problem : outcome.problems)
            WriteIndented(out, problem.Text());
        flushed.Flush();
    });
    run.RunToEnd();
    out << "Tests run: " << run.RunCount() << ", Failures: " << run.FailureCount()
        << ", Errors: " << run.ErrorCount() << '\n';
    flushed.Flush();
    bool written = flushed.Failure().empty();
    if (!written)
        std::cerr << flushed.Failure() << '\n';
    if (!xmlReport.path.empty()) {
        const std::string error =
            WriteJUnitReportFile(xmlReport.path, run.Outcomes(), run.Seconds());
        if (!error.empty()) {
            std::cerr << error << '\n';
            written = false;
        }
    }
    if (!written)
        return kReportNotWritten;
    return run.FailureCount() == 0 && run.ErrorCount() == 0 ? kAllPassed : kNotAllPassed;
}

} // namespace calvaro::testkit
