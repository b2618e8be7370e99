// The faulty build of the test program with each fault put in place of the presenter or the
// service: the tests that catch it, what they report, and the exit code.
#include "autotests/testprogram/ProgramRun.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace calvaro::programrun;

// A fault and what the test program must report for it: the tests named end with the
// status, one of their message lines starting with the text; every other test passes.
struct FaultCase {
    const char* fault;
    std::vector<std::string> tests;
    const char* status;
    const char* firstLine; // for errors: the class and the step
    const char* text;
    const char* closing;
    const char* timeLimit = nullptr; // CALVARO_TEST_TIMEOUT for the run
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.fault;
}

class TestProgramWithFault : public testing::TestWithParam<FaultCase> {};

// "at <file>:<line>" of the presenter tests' SetUp, read from their source; places are
// relative to the top of the tree, never the build machine's.
std::string PresenterSetUpPlace() {
    QFile source(QStringLiteral(PRESENTER_TESTS_SOURCE));
    if (!source.open(QIODevice::ReadOnly))
        return "no source at " PRESENTER_TESTS_SOURCE;
    int number = 0;
    while (!source.atEnd()) {
        ++number;
        if (source.readLine().startsWith("TESTKIT_SET_UP(TestICalculatorPresenter)"))
            return "at " PRESENTER_TESTS_PLACE ":" + std::to_string(number);
    }
    return "no SetUp in " PRESENTER_TESTS_SOURCE;
}

TEST_P(TestProgramWithFault, ReportsTheFaultUnderTheNamedTestsAndEndsWithExitCodeOne) {
    const FaultCase& c = GetParam();
    std::map<QString, QString> environment = {
        {QStringLiteral("CALVARO_INJECTED_FAULT"), QString::fromUtf8(c.fault)}};
    if (c.timeLimit)
        environment[QStringLiteral("CALVARO_TEST_TIMEOUT")] = QString::fromUtf8(c.timeLimit);
    const ProgramRun run = RunProgram(FAULTY_PROGRAM, environment);
    // A script or a CI job sees the outcome in the exit code.
    EXPECT_EQ(run.exitCode, 1);
    const Report report = Parse(run.output);
    ASSERT_EQ(report.tests.size(), 9u) << run.output;

    for (const Reported& t : report.tests) {
        const bool named = std::find(c.tests.begin(), c.tests.end(), t.name) != c.tests.end();
        if (!named) {
            EXPECT_EQ(t.status, "OK") << t.name << Lines(t);
            continue;
        }
        EXPECT_EQ(t.status, c.status) << t.name << Lines(t);
        if (*c.firstLine) {
            EXPECT_TRUE(!t.lines.empty() && t.lines.front() == c.firstLine) << t.name << Lines(t);
        }
        EXPECT_TRUE(HasLineStartingWith(t, c.text))
            << t.name << ": no line starting with \"" << c.text << "\"" << Lines(t);
        // An error of SetUp is placed at SetUp, not at the test.
        if (std::string_view(c.firstLine).ends_with("raised in SetUp:")) {
            EXPECT_TRUE(!t.lines.empty() && t.lines.back() == PresenterSetUpPlace())
                << t.name << ": not placed " << PresenterSetUpPlace() << Lines(t);
        }
    }
    EXPECT_EQ(report.closing, c.closing);
}

INSTANTIATE_TEST_SUITE_P(
    Presenter, TestProgramWithFault,
    testing::Values(
        FaultCase{"calls-service-while-preparing", kPresenterTests, "ERROR",
                  "EMockException raised in SetUp:",
                  "Function 'DoSum' was called but no return value has been set.",
                  "Tests run: 9, Failures: 0, Errors: 5"},
        FaultCase{"calls-service-quietly-while-preparing", kPresenterTests, "ERROR",
                  "EMockVerifyException raised in SetUp:",
                  "CalculatorService: Number of calls > expectations.",
                  "Tests run: 9, Failures: 0, Errors: 5"},
        FaultCase{
            "adds-three-pairs", kPresenterTests, "ERROR", "EMockVerifyException raised in SetUp:",
            "Operand: Unexpected call to SetValue('+')", "Tests run: 9, Failures: 0, Errors: 5"},
        FaultCase{"adds-five-pairs", kPresenterTests, "ERROR",
                  "EMockVerifyException raised in SetUp:", "Operand: Unexpected call to AddPair",
                  "Tests run: 9, Failures: 0, Errors: 5"},
        FaultCase{
            "selects-before-clearing", kPresenterTests, "ERROR",
            "EMockVerifyException raised in SetUp:", "Operand: Unexpected call to SetValue('+')",
            "Tests run: 9, Failures: 0, Errors: 5"},
        FaultCase{
            "swaps-operands", kComputingTests, "ERROR", "EMockVerifyException raised in the test:",
            "CalculatorService: Unexpected call to Do", "Tests run: 9, Failures: 0, Errors: 4"},
        FaultCase{
            "writes-result-after-asking-for-error-box", kComputingTests, "ERROR",
            "EMockVerifyException raised in the test:", "CalculatorView: Unexpected call to Error",
            "Tests run: 9, Failures: 0, Errors: 4"},
        FaultCase{"reads-second-operand-first", kPresenterTests, "ERROR",
                  "EMockVerifyException raised in the test:",
                  "CalculatorView: Unexpected call to SecondOperand",
                  "Tests run: 9, Failures: 0, Errors: 5"},
        FaultCase{"shows-error-box-on-success", kComputingTests, "ERROR",
                  "EMockVerifyException raised in the test:",
                  "Error Edit: Unexpected call to SetVisible(True)",
                  "Tests run: 9, Failures: 0, Errors: 4"},
        FaultCase{"leaves-error-box-alone-on-success", kComputingTests, "ERROR",
                  "EMockVerifyException raised in the test:",
                  "Error Edit: Number of calls < expectations.",
                  "Tests run: 9, Failures: 0, Errors: 4"},
        FaultCase{"writes-result-on-error-path",
                  {"testDoDivWithDivByZeroException"},
                  "ERROR",
                  "EMockVerifyException raised in the test:",
                  "CalculatorView: Unexpected call to SetCalcResult",
                  "Tests run: 9, Failures: 0, Errors: 1"}));

#if defined(__SANITIZE_ADDRESS__)
// UndefinedBehaviorSanitizer finds the null access first and ends the process.
constexpr const char* kCrashLine = "the test process ended with exit code 1 before the test ended";
constexpr const char* kCrashText = "last words on standard error:";
#else
constexpr const char* kCrashLine = "SIGSEGV raised in the test:";
constexpr const char* kCrashText = "Segmentation fault";
#endif

// Faults that end the test's process, or never end: each is an error of every presenter
// test, which all reach DoCalc, and the service tests still run and pass.
INSTANTIATE_TEST_SUITE_P(
    Process, TestProgramWithFault,
    testing::Values(FaultCase{"crashes-on-calc", kPresenterTests, "ERROR", kCrashLine, kCrashText,
                              "Tests run: 9, Failures: 0, Errors: 5"},
                    FaultCase{"aborts-on-calc", kPresenterTests, "ERROR",
                              "SIGABRT raised in the test:", "Aborted",
                              "Tests run: 9, Failures: 0, Errors: 5"},
                    FaultCase{"hangs-on-calc", kPresenterTests, "ERROR", "", "timed out after 1 s",
                              "Tests run: 9, Failures: 0, Errors: 5", "1"}));

INSTANTIATE_TEST_SUITE_P(
    Service, TestProgramWithFault,
    testing::Values(FaultCase{"diff-the-wrong-way-round",
                              {"TestDoDiff"},
                              "FAILURE",
                              "",
                              "expected: <-10> but was: <10>",
                              "Tests run: 9, Failures: 1, Errors: 0"},
                    FaultCase{"div-off-by-one-unit-in-the-last-place",
                              {"TestDoDiv"},
                              "FAILURE",
                              "",
                              "expected: <-0.5> but was: <-0.499999999999999999973>",
                              "Tests run: 9, Failures: 1, Errors: 0"},
                    FaultCase{"div-raises-div-by-zero",
                              {"TestDoDiv"},
                              "FAILURE",
                              "",
                              "expected: <EZeroDivide> but was: <EDivByZero>",
                              "Tests run: 9, Failures: 1, Errors: 0"},
                    // The check inside the procedure fails: the raising
                    // check names the two classes.
                    FaultCase{"div-returns-infinity",
                              {"TestDoDiv"},
                              "FAILURE",
                              "expected: <EZeroDivide> but was: <ECheckFailure>",
                              "the check that failed: expected: <0> but was: <inf>",
                              "Tests run: 9, Failures: 1, Errors: 0"}));

} // namespace
