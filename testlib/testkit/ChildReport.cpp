/*
 * Writes a test process's progress as records, reads them back from a stream of bytes and turns
 * the result into the test's outcome. The runner feeds the bytes to TChildReportReader; its report
 * then goes to ComposeOutcome together with how the process ended and what it wrote. A record that
 * makes no sense marks the report as broken: nothing after it is taken, but the problems read
 * before it are kept.
 */
#include "testlib/testkit/ChildReport.h"

#include "rtl/Utf.h"
#include "testlib/testkit/Record.h"

#include <charconv>
#include <cstdio>
#include <ranges>

namespace calvaro::testkit {

namespace {

constexpr int kLastWordsLines = 5;
constexpr std::size_t kLastWordsLineLength = 300;

struct StatusName {
    TTestOutcome::Status status;
    std::string_view name;
};
// Used in both directions: End looks up the name, Apply the status.
constexpr StatusName kStatusNames[] = {
    {TTestOutcome::Status::Passed, "passed"},
    {TTestOutcome::Status::Failed, "failed"},
    {TTestOutcome::Status::Error, "error"},
    {TTestOutcome::Status::Skipped, "skipped"},
};

// "    #3 0x5630 in f() file.cpp:12": a line of a sanitizer's stack trace, which tells less
// than the report above it.
bool IsStackFrame(std::string_view line) {
    // Skips the indent, then wants '#' and a digit: "  #3 0x5630" is a frame, "#include" is not.
    const std::size_t at = line.find_first_not_of(' ');
    return at != std::string_view::npos && at + 1 < line.size() && line[at] == '#' &&
           line[at + 1] >= '0' && line[at + 1] <= '9';
}

// The last few lines written but stack frames, each cut to a readable length, never inside a
// character.
std::string LastWords(std::string_view output) {
    std::vector<std::string_view> lines;
    while (!output.empty() && static_cast<int>(lines.size()) < kLastWordsLines) {
        // Walks backwards, so lines holds the last line first. For "a\nb\n" the passes give an
        // empty line, "b" and "a". Empty lines and stack frames are dropped without counting
        // towards the limit.
        const std::size_t cut = output.find_last_of('\n', output.size() - 1);
        std::string_view line = cut == std::string_view::npos ? output : output.substr(cut + 1);
        output = cut == std::string_view::npos ? std::string_view() : output.substr(0, cut);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && !IsStackFrame(line))
            lines.push_back(line);
    }
    std::string words;
    for (const auto& line : std::ranges::reverse_view(lines)) {
        words += "\n| ";
        words += rtl::Utf8Prefix(line, kLastWordsLineLength);
    }
    return words.empty() ? words : "\nlast words on standard error:" + words;
}

// As the time limit is given: "2.5", "1000000", never with an exponent.
std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    std::string text = buffer;
    // The point stops the stripping of zeros before the whole part: "2.500" becomes "2.5", and
    // "1000000.000" becomes "1000000." and then loses its point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

namespace childreport {

std::string Step(std::string_view step) {
    return record::Encode("step", {step});
}

std::string Problem(const TTestProblem& p) {
    return record::Encode("problem",
                          {p.kind == TTestProblem::Kind::Error ? "error" : "failure", p.file,
                           std::to_string(p.line), p.exceptionClass, p.step, p.message});
}

std::string End(TTestOutcome::Status status) {
    for (const auto& entry : kStatusNames)
        if (entry.status == status)
            return record::Encode("end", {entry.name});
    // A status missing from the table is written as "?", which the reader takes as a broken
    // report.
    return record::Encode("end", {"?"});
}

} // namespace childreport

void TChildReportReader::Feed(std::string_view bytes) {
    if (report_.broken)
        return;
    // A piece may end inside a record; that part waits in the buffer for the next call, while one
    // piece may also bring several records.
    buffer_ += bytes;
    while (!report_.broken && TakeRecord()) {
    }
}

bool TChildReportReader::TakeRecord() {
    std::string tag;
    std::vector<std::string> fields;
    switch (record::Take(buffer_, tag, fields)) {
    case record::TTaken::Record:
        // True even when Apply finds the record senseless; the loop in Feed stops on the broken
        // flag.
        Apply(tag, fields);
        return true;
    case record::TTaken::Incomplete:
        return false;
    case record::TTaken::Broken:
        break;
    }
    report_.broken = true;
    return false;
}

// Tag, field count and values must all fit. Whatever falls through, such as an unknown status
// name, breaks the report.
void TChildReportReader::Apply(const std::string& tag, const std::vector<std::string>& fields) {
    if (tag == "step" && fields.size() == 1) {
        report_.step = fields[0];
        return;
    }
    if (tag == "problem" && fields.size() == 6 &&
        (fields[0] == "error" || fields[0] == "failure")) {
        TTestProblem problem;
        problem.kind =
            fields[0] == "error" ? TTestProblem::Kind::Error : TTestProblem::Kind::Failure;
        problem.file = fields[1];
        const auto [end, error] =
            std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), problem.line);
        // The whole field has to be a number: "12x" stops at the x, and an empty field is an
        // error.
        if (error != std::errc() || end != fields[2].data() + fields[2].size()) {
            report_.broken = true;
            return;
        }
        problem.exceptionClass = fields[3];
        problem.step = fields[4];
        problem.message = fields[5];
        report_.problems.push_back(std::move(problem));
        return;
    }
    if (tag == "end" && fields.size() == 1) {
        for (const auto& entry : kStatusNames) {
            if (entry.name == fields[0]) {
                report_.end = entry.status;
                return;
            }
        }
    }
    report_.broken = true;
}

TTestOutcome ComposeOutcome(const std::string& fullName, const TChildReport& report,
                            const TChildEnd& end, std::string_view output) {
    TTestOutcome outcome;
    const std::size_t dot = fullName.find('.');
    // Splits at the first dot. A name without one becomes the suite, with an empty test name.
    outcome.suite = fullName.substr(0, dot);
    outcome.name = dot == std::string::npos ? std::string() : fullName.substr(dot + 1);
    outcome.problems = report.problems;

    // The reported status stands only if the test ended, the process exited with 0 and every
    // record could be read. Anything else adds one error to the problems reported so far.
    const bool endedCleanly = end.kind == TChildEnd::Kind::Exited && end.code == 0;
    if (report.end && endedCleanly && !report.broken) {
        outcome.status = *report.end;
        return outcome;
    }

    TTestProblem problem;
    problem.kind = TTestProblem::Kind::Error;
    // Once the test has ended, its last step is not where the process failed, so none is named.
    problem.step = report.end ? std::string() : report.step;
    switch (end.kind) {
    case TChildEnd::Kind::Signalled:
        problem.exceptionClass = end.signal;
        problem.message = end.description;
        if (report.end)
            problem.message += ", after the test had ended";
        break;
    case TChildEnd::Kind::TimedOut:
        problem.message = "timed out after " + Seconds(end.timeLimitSeconds) + " s";
        break;
    case TChildEnd::Kind::NotStarted:
        problem.message = "the test process could not be started: " + end.description;
        break;
    case TChildEnd::Kind::Exited:
        // With an end and a readable report the code is not 0 here, as that case returned above.
        // Without an end even code 0 is an error: the process left before the test finished.
        if (report.broken)
            problem.message = "the test process wrote a report that cannot be read";
        else if (report.end)
            problem.message = "the test process ended with exit code " + std::to_string(end.code) +
                              " after the test had ended";
        else
            problem.message = "the test process ended with exit code " + std::to_string(end.code) +
                              " before the test ended";
        break;
    }
    // A process that did not start has no last words.
    if (end.kind != TChildEnd::Kind::NotStarted)
        problem.message += LastWords(output);
    outcome.problems.push_back(std::move(problem));
    outcome.status = TTestOutcome::Status::Error;
    return outcome;
}

} // namespace calvaro::testkit
