// The report a test process sends its runner, and the outcome made of it and of the way the
// process ended.
#include "testlib/testkit/ChildReport.h"

#include "testlib/testkit/ChildOrder.h"
#include "testlib/testkit/WindowsEnd.h"

#include <gtest/gtest.h>
#include <string>

using calvaro::testkit::ComposeOutcome;
using calvaro::testkit::TChildEnd;
using calvaro::testkit::TChildReport;
using calvaro::testkit::TChildReportReader;
using calvaro::testkit::TTestOutcome;
using calvaro::testkit::TTestProblem;
namespace childreport = calvaro::testkit::childreport;

namespace {

TTestProblem Problem(TTestProblem::Kind kind, std::string message, std::string file = "f.cpp",
                     int line = 12, std::string exceptionClass = "", std::string step = "") {
    TTestProblem p;
    p.kind = kind;
    p.message = std::move(message);
    p.file = std::move(file);
    p.line = line;
    p.exceptionClass = std::move(exceptionClass);
    p.step = std::move(step);
    return p;
}

// Compares field by field with EXPECT rather than ASSERT, so that one run shows every field that
// differs. A new field of TTestProblem needs a line here, or a round trip that loses it would
// still pass.
void ExpectSame(const TTestProblem& actual, const TTestProblem& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.message, expected.message);
    EXPECT_EQ(actual.file, expected.file);
    EXPECT_EQ(actual.line, expected.line);
    EXPECT_EQ(actual.exceptionClass, expected.exceptionClass);
    EXPECT_EQ(actual.step, expected.step);
}

// Fields that would trip a reader splitting on spaces, colons or newlines, or counting
// characters instead of bytes.
const TTestProblem kAwkward[] = {
    Problem(TTestProblem::Kind::Failure, "expected: <1> but was: <2>"),
    Problem(TTestProblem::Kind::Error, "line one\nline two\n\n 3:x \n", "", -1,
            "EMockVerifyException", "the test"),
    Problem(TTestProblem::Kind::Error, "", "dir with space/ä.cpp", 0, "", "SetUp"),
    Problem(TTestProblem::Kind::Failure, std::string("nul \0 inside", 12)),
};

// Joins the records in the order a test goes through its steps: two steps, the awkward problems, a
// third step, the end. Both the round trip and the cut test depend on the end record being last
// and on "TearDown" being the last step named.
std::string WholeReport() {
    std::string bytes = childreport::Step("SetUp") + childreport::Step("the test");
    for (const TTestProblem& p : kAwkward)
        bytes += childreport::Problem(p);
    return bytes + childreport::Step("TearDown") + childreport::End(TTestOutcome::Status::Error);
}

TEST(ChildReport, ReadsBackWhatWasWrittenInPiecesOfAnySize) {
    const std::string bytes = WholeReport();
    // The whole report at once, then pieces of 1, 2 and 7 bytes. Single bytes put a boundary at
    // every place, inside lengths, inside the two-byte letter and between a record and its
    // newline, so the reader must keep an unfinished record from one Feed to the next.
    for (std::size_t piece : {bytes.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
        TChildReportReader reader;
        // The last piece may be shorter, as substr stops at the end of the text.
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            reader.Feed(std::string_view(bytes).substr(at, piece));
        const TChildReport& report = reader.Report();
        EXPECT_FALSE(report.broken);
        EXPECT_EQ(report.step, "TearDown");
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(report.problems.size(), std::size(kAwkward));
        for (std::size_t i = 0; i < std::size(kAwkward); ++i)
            ExpectSame(report.problems[i], kAwkward[i]);
        // The end is optional, and an empty one equals no status, so this also checks that the end
        // record was found.
        EXPECT_EQ(report.end, TTestOutcome::Status::Error);
    }
}

TEST(ChildReport, AReportCutShortKeepsTheRecordsBeforeTheCut) {
    const std::string bytes = WholeReport();
    const std::string cut = bytes.substr(0, bytes.size() - 3); // inside the end record
    TChildReportReader reader;
    reader.Feed(cut);
    // An unfinished record is no error to the reader, since more bytes could still follow. What
    // tells a cut report from a whole one is the empty end.
    EXPECT_FALSE(reader.Report().broken);
    EXPECT_EQ(reader.Report().problems.size(), std::size(kAwkward));
    EXPECT_FALSE(reader.Report().end.has_value());
}

// Each text goes wrong in one way. In "end 3:passed" the length 3 takes "pas", and the next byte
// is another letter where a space or newline belongs. In the problem record, "2:1x" is a
// well-formed field of two bytes, but its content is no line number. The last text has no newline,
// so the end record fed after it joins directly onto it.
TEST(ChildReport, BytesThatAreNoRecordBreakTheReport) {
    const char* const kBroken[] = {
        "hello world\n",                       // an unknown tag
        "end 6:passed 3:abc\n",                // a field too many
        "end 99999999999999999:passed\n",      // a length beyond reason
        "end x:passed\n",                      // a length that is no number
        "end 3:passed\n",                      // the length too short: no separator where it ends
        "problem 5:error 1:f 2:1x 0: 0: 0:\n", // a line that is no number
        "end 4:done\n",                        // an unknown status
        "a line of stray text that never ends",
    };
    for (const char* bytes : kBroken) {
        SCOPED_TRACE(bytes);
        // A fresh reader for each text, because a broken one stays broken.
        TChildReportReader reader;
        reader.Feed(bytes);
        reader.Feed(childreport::End(TTestOutcome::Status::Passed)); // ignored once broken
        EXPECT_TRUE(reader.Report().broken);
        EXPECT_FALSE(reader.Report().end.has_value());
    }
}

// One row of the table: what the process reported, how it ended and what it wrote, then the
// outcome expected. Where the expected status is Passed, the last three fields are not compared.
struct ComposeCase {
    const char* what;
    bool ended;    // the report has its end record: the test passed
    TChildEnd end; // how the process ended
    const char* output;
    TTestOutcome::Status status;
    const char* exceptionClass; // of the problem added, "" when none is expected
    const char* message;        // the added problem's message, in full
    // Of the added problem too. It is empty when the process went wrong after the test had ended,
    // for then no step was running.
    const char* step;
};

// An exit has no signal, no description and no time limit.
TChildEnd Exited(int code) {
    return {TChildEnd::Kind::Exited, code, "", "", 0};
}
// The number is the signal's, kept in the same field that holds the exit code of a normal exit.
TChildEnd Signalled(int number, const char* signal, const char* description) {
    return {TChildEnd::Kind::Signalled, number, signal, description, 0};
}

// Together the rows fix how the message is made. Output lines are marked "| ", with empty lines
// and carriage returns dropped: "a\n\nb\r\n" becomes "| a" and "| b". Of seven lines, 3 to 7
// remain. Empty output adds no heading, and a process that could not be started gets no last words
// although its row has output.
const ComposeCase kComposeCases[] = {
    // A clean end is the outcome the test process reported.
    {"passed", true, Exited(0), "noise\n", TTestOutcome::Status::Passed, "", "", ""},
    // A crash mid-test: an error in the step that ran, with the last lines written.
    {"crashed", false, Signalled(11, "SIGSEGV", "Segmentation fault"), "a\n\nb\r\n",
     TTestOutcome::Status::Error, "SIGSEGV",
     "Segmentation fault\nlast words on standard error:\n| a\n| b", "the test"},
    // Only the last five lines: a long log must not flood the message.
    {"crashed after much output", false, Signalled(6, "SIGABRT", "Aborted"), "1\n2\n3\n4\n5\n6\n7",
     TTestOutcome::Status::Error, "SIGABRT",
     "Aborted\nlast words on standard error:\n| 3\n| 4\n| 5\n| 6\n| 7", "the test"},
    // A sanitizer's report: the words above its stack trace.
    {"sanitizer report", false, Exited(1),
     "f.cpp:5:3: runtime error: member access within null pointer\n    #0 0x55 in f() f.cpp:5\n"
     "    #1 0x56 in main\n",
     TTestOutcome::Status::Error, "",
     "the test process ended with exit code 1 before the test ended\n"
     "last words on standard error:\n| f.cpp:5:3: runtime error: member access within null pointer",
     "the test"},
    // A leak found at exit, after a passed test, still makes it an error.
    {"exit code after the test", true, Exited(23), "SUMMARY: leak\n", TTestOutcome::Status::Error,
     "",
     "the test process ended with exit code 23 after the test had ended\n"
     "last words on standard error:\n| SUMMARY: leak",
     ""},
    {"exit in the middle", false, Exited(3), "", TTestOutcome::Status::Error, "",
     "the test process ended with exit code 3 before the test ended", "the test"},
    {"a test that exits 0 is no pass", false, Exited(0), "", TTestOutcome::Status::Error, "",
     "the test process ended with exit code 0 before the test ended", "the test"},
    {"timed out",
     false,
     {TChildEnd::Kind::TimedOut, 9, "SIGKILL", "Killed", 2.5},
     "",
     TTestOutcome::Status::Error,
     "",
     "timed out after 2.5 s",
     "the test"},
    // The largest limit, written as it was given rather than as 1e+06.
    {"timed out at the largest limit",
     false,
     {TChildEnd::Kind::TimedOut, 9, "SIGKILL", "Killed", 1000000},
     "",
     TTestOutcome::Status::Error,
     "",
     "timed out after 1000000 s",
     "the test"},
    {"not started",
     false,
     {TChildEnd::Kind::NotStarted, 0, "", "No such file", 0},
     "x\n",
     TTestOutcome::Status::Error,
     "",
     "the test process could not be started: No such file",
     "the test"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ComposeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const ComposeCase& c, std::ostream* out) {
    *out << c.what;
}

class Compose : public testing::TestWithParam<ComposeCase> {};

// Feeds ComposeOutcome a report built by hand, so no process is started and no bytes are parsed.
// An unfinished report carries one failure, which must stay in front of the problem added for the
// process's end.
TEST_P(Compose, KeepsTheReportedProblemsAndAddsTheWayTheProcessEnded) {
    const ComposeCase& c = GetParam();
    TChildReport report;
    report.step = "the test";
    report.problems.push_back(Problem(TTestProblem::Kind::Failure, "reported before"));
    // A report that reached its end stands for a passed test, so it must hold no failure.
    if (c.ended) {
        report.problems.clear();
        report.end = TTestOutcome::Status::Passed;
    }
    // The full name is split at the dot into suite and test.
    const TTestOutcome outcome = ComposeOutcome("Suite.test", report, c.end, c.output);
    EXPECT_EQ(outcome.suite, "Suite");
    EXPECT_EQ(outcome.name, "test");
    EXPECT_EQ(outcome.status, c.status);
    const std::size_t reported = c.ended ? 0 : 1;
    if (c.status == TTestOutcome::Status::Passed) {
        EXPECT_TRUE(outcome.problems.empty());
        // A pass adds no problem, so there is nothing left to compare, and back() on the empty
        // list would be undefined.
        return;
    }
    // One problem for a row whose report ended, two for the others. It guards front() and back()
    // below.
    ASSERT_EQ(outcome.problems.size(), reported + 1);
    if (reported) {
        EXPECT_EQ(outcome.problems.front().message, "reported before");
    }
    const TTestProblem& added = outcome.problems.back();
    EXPECT_EQ(added.kind, TTestProblem::Kind::Error);
    EXPECT_EQ(added.exceptionClass, c.exceptionClass);
    EXPECT_EQ(added.message, c.message);
    EXPECT_EQ(added.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(Table, Compose, testing::ValuesIn(kComposeCases));

// The end says Passed and the exit code is 0, so only the broken flag can turn this outcome into
// an error.
TEST(ChildReport, ABrokenReportIsAnErrorEvenAfterACleanEnd) {
    TChildReport report;
    report.end = TTestOutcome::Status::Passed;
    report.broken = true;
    const TTestOutcome outcome = ComposeOutcome("Suite.test", report, Exited(0), "");
    EXPECT_EQ(outcome.status, TTestOutcome::Status::Error);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_EQ(outcome.problems[0].message, "the test process wrote a report that cannot be read");
}

} // namespace

namespace {

using calvaro::testkit::ParseChildVariable;
using calvaro::testkit::TChildOrder;

// The test name holds spaces, a colon and a newline, so decoding must go by the lengths and not by
// separators.
TEST(ChildOrder, ReadsBackWhatWasWrittenAndNothingElse) {
    const TChildOrder order{"0123abcd", "Suite.test with spaces: and\nnewline", 4321, true, 3};
    const auto back = TChildOrder::Decode(order.Encode());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->token, order.token);
    EXPECT_EQ(back->test, order.test);
    EXPECT_EQ(back->runner, 4321);
    EXPECT_TRUE(back->failsOnNoChecks);
    EXPECT_EQ(back->reportHandle, 3);

    // The texts that must be refused: an empty one, an order without its last byte, another
    // record's tag, too few fields, a runner "x" that is no number, and a flag "2" that is neither
    // 0 nor 1.
    const std::string whole = order.Encode();
    // clang-format off
    const std::string notOrders[] = {
        "", whole.substr(0, whole.size() - 1), "step 4:SetUp\n", "order 1:a\n",
        "order 1:a 1:b 1:x 1:0 1:3\n", "order 1:a 1:b 1:1 1:2 1:3\n", "random bytes\n"};
    // clang-format on
    for (const std::string& bytes : notOrders)
        EXPECT_FALSE(TChildOrder::Decode(bytes).has_value()) << bytes;
}

// The value is the handle in decimal, one space, then the token. Both parts are required: "4 "
// lacks the token, " abc" the handle, and the "x" of "x abc" is no number.
TEST(ChildOrder, TheVariableHoldsAHandleAndAToken) {
    EXPECT_EQ(calvaro::testkit::ChildVariableValue(4, "abc"), "4 abc");
    const auto parsed = ParseChildVariable("4 abc");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->first, 4);
    EXPECT_EQ(parsed->second, "abc");
    for (const char* stray : {"", "Suite.test", "4", "4 ", "x abc", " abc"})
        EXPECT_FALSE(ParseChildVariable(stray).has_value()) << stray;
    // Two tokens made in a row must differ, so a constant would fail here.
    EXPECT_NE(calvaro::testkit::NewToken(), calvaro::testkit::NewToken());
    EXPECT_EQ(calvaro::testkit::NewToken().size(), 32u);
}

} // namespace

namespace {

// How a Windows test process ended, from its exit code.
struct WindowsEndCase {
    // Unsigned, because exception codes such as 0xC0000005 are larger than the largest signed
    // 32-bit number.
    std::uint32_t code;
    TChildEnd::Kind kind;
    const char* signal;
    const char* description;
};

// clang-format off
const WindowsEndCase kWindowsEnds[] = {
    {0xC0000005, TChildEnd::Kind::Signalled, "EXCEPTION_ACCESS_VIOLATION", "Access violation (0xC0000005)"},
    {0xC00000FD, TChildEnd::Kind::Signalled, "EXCEPTION_STACK_OVERFLOW", "Stack overflow (0xC00000FD)"},
    {calvaro::testkit::kAbortedExitCode, TChildEnd::Kind::Signalled, "SIGABRT", "Aborted (0x40000015)"},
    {0xC0001234, TChildEnd::Kind::Signalled, "exception 0xC0001234", "An exception no one handled (0xC0001234)"},
    {0, TChildEnd::Kind::Exited, "", ""},
    {3, TChildEnd::Kind::Exited, "", ""},
};
// clang-format on

TEST(WindowsEnd, NamesTheExceptionThatEndedTheProcessOrKeepsTheExitCode) {
    for (const WindowsEndCase& c : kWindowsEnds) {
        // An exception code without a known name still counts as Signalled and is named by its
        // hexadecimal number. The codes 0 and 3 remain plain exits with both texts empty.
        const TChildEnd end = calvaro::testkit::EndFromExitCode(c.code);
        EXPECT_EQ(end.kind, c.kind) << c.code;
        EXPECT_EQ(end.signal, c.signal) << c.code;
        EXPECT_EQ(end.description, c.description) << c.code;
        // Compared as unsigned, so that a code stored as a negative number still matches bit for
        // bit.
        EXPECT_EQ(static_cast<std::uint32_t>(end.code), c.code);
    }
}

} // namespace
