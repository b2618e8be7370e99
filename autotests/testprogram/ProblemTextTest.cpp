// How a problem reads in the text report, in Copy and in the JUnit report: each place is
// where it happened, a crash has none to name, and the test is named.
#include "testlib/testkit/TestOutcome.h"

#include <gtest/gtest.h>
#include <string>

using calvaro::testkit::TTestProblem;

namespace {

struct ProblemTextCase {
    const char* name;
    TTestProblem problem;
    const char* text;       // Text(): the lines under the test's line of a text report
    const char* textOfTest; // TextOfTest("S.t"): Copy and the JUnit report
};

void PrintTo(const ProblemTextCase& c, std::ostream* out) {
    *out << c.name;
}

using Kind = TTestProblem::Kind;

// clang-format off
const ProblemTextCase kCases[] = {
    {"failed_check",
     {Kind::Failure, "expected: <-10> but was: <10>", "T.cpp", 69, "", ""},
     "expected: <-10> but was: <10>\nat T.cpp:69",
     "S.t: failure\nexpected: <-10> but was: <10>\nat T.cpp:69"},
    {"error_in_set_up",
     {Kind::Error, "Mock: Unexpected call", "T.cpp", 28, "EMockVerifyException", "SetUp"},
     "EMockVerifyException raised in SetUp:\nMock: Unexpected call\nat T.cpp:28",
     "S.t: error\nEMockVerifyException raised in SetUp:\nMock: Unexpected call\nat T.cpp:28"},
    // A signal ends the test where no line is known: no empty place.
    {"crash",
     {Kind::Error, "Segmentation fault", "", -1, "SIGSEGV", "the test"},
     "SIGSEGV raised in the test:\nSegmentation fault",
     "S.t: error\nSIGSEGV raised in the test:\nSegmentation fault"},
    {"time_out",
     {Kind::Error, "timed out after 1 s", "", -1, "", "the test"},
     "timed out after 1 s\nin the test",
     "S.t: error\ntimed out after 1 s\nin the test"},
    {"not_started",
     {Kind::Error, "the test process could not be started: Too many open files", "", -1, "", ""},
     "the test process could not be started: Too many open files",
     "S.t: error\nthe test process could not be started: Too many open files"},
};
// clang-format on

class ProblemText : public testing::TestWithParam<ProblemTextCase> {};

TEST_P(ProblemText, NamesWhereItHappenedAndNoEmptyPlace) {
    const ProblemTextCase& c = GetParam();
    EXPECT_EQ(c.problem.Text(), c.text);
    EXPECT_EQ(c.problem.TextOfTest("S.t"), c.textOfTest);
    EXPECT_EQ(std::string(c.textOfTest).find("at in"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, ProblemText, testing::ValuesIn(kCases));

} // namespace
