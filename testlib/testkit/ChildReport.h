#pragma once

#include "testlib/testkit/TestOutcome.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calvaro::testkit {

// What a test process tells its runner about the one test it runs, as it goes, so that what
// it said before dying is kept. One record (Record.h) per line:
//   step <step>                                  a step of the test starts
//   problem <kind> <file> <line> <exception class> <step> <message>
//                                                kind "failure" or "error"
//   end <status>                                 "passed", "failed", "error" or "skipped"
namespace childreport {
std::string Step(std::string_view step);
std::string Problem(const TTestProblem& problem);
std::string End(TTestOutcome::Status status);
} // namespace childreport

// The report read so far.
struct TChildReport {
    std::string step; // the step that started last
    std::vector<TTestProblem> problems;
    std::optional<TTestOutcome::Status> end; // once the test has ended
    bool broken = false;                     // bytes that are no record; the rest is ignored
};

// Reads a report from bytes in pieces of any size, as they come from a pipe.
class TChildReportReader {
public:
    void Feed(std::string_view bytes);
    const TChildReport& Report() const noexcept { return report_; }

private:
    // Takes one whole record off the front of the buffer; false when none is complete yet.
    bool TakeRecord();
    void Apply(const std::string& tag, const std::vector<std::string>& fields);

    std::string buffer_;
    TChildReport report_;
};

// How a test process ended.
struct TChildEnd {
    enum class Kind { Exited, Signalled, TimedOut, NotStarted };

    Kind kind = Kind::Exited;
    int code = 0;            // exit code, or signal number
    std::string signal;      // "SIGSEGV"
    std::string description; // "Segmentation fault"; for NotStarted, why
    double timeLimitSeconds = 0;
};

// The outcome of a test from its process's report, how the process ended and what it wrote
// to standard output and error. A process that died, timed out or ended badly after its
// test makes the test an error; the last lines it wrote go with the message.
TTestOutcome ComposeOutcome(const std::string& fullName, const TChildReport& report,
                            const TChildEnd& end, std::string_view output);

} // namespace calvaro::testkit
