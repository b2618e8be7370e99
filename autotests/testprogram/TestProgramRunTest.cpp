// Runs the console build of the test program as a program with the real presenter and
// service: its report, what it says on standard error, and what it ignores.
#include "autotests/testprogram/ProgramRun.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace calvaro::programrun;

TEST(TestProgramConsoleBuild, RunsBothSuitesInOrderAndEverythingPasses) {
    const ProgramRun run = RunProgram(CONSOLE_PROGRAM);
    EXPECT_EQ(run.exitCode, 0);
    const Report report = Parse(run.output);

    EXPECT_EQ(report.suites,
              (std::vector<std::string>{"TestICalculatorService", "TestICalculatorPresenter"}))
        << run.output;
    std::vector<std::string> names;
    for (const auto& t : report.tests) {
        names.push_back(t.name);
        EXPECT_EQ(t.status, "OK") << t.name << Lines(t);
    }
    std::vector<std::string> expected = kServiceTests;
    expected.insert(expected.end(), kPresenterTests.begin(), kPresenterTests.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(report.tests.size() >= 4 ? report.tests[3].suite : "", "TestICalculatorService");
    EXPECT_EQ(report.tests.size() >= 5 ? report.tests[4].suite : "", "TestICalculatorPresenter");
    EXPECT_EQ(report.closing, "Tests run: 9, Failures: 0, Errors: 0");
}

// A hanging test is named while it runs: standard error says which test starts, so that
// the report on standard output stays as it is.
TEST(TestProgramConsoleBuild, NamesEachTestOnStandardErrorAsItStarts) {
    const std::map<QString, QString> limit = {
        {QStringLiteral("CALVARO_TEST_TIMEOUT"), QStringLiteral("60")}};
    THangingRun run(limit);
    const std::string output = run.process.readAllStandardOutput().toStdString();

    EXPECT_NE(run.errors.find(std::string(kStartLine) + "TestICalculatorService.TestDoSum\n"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(THangingRun::kHangingStart), std::string::npos) << run.errors;
    // The hanging test has no line yet; those before it have theirs, as in any report.
    EXPECT_EQ(output.find("testDoSimpleSum"), std::string::npos) << output;
    EXPECT_NE(output.find("  OK       TestDoDiv\n"), std::string::npos) << output;
}

// The variable that tells a test process its order, left in an environment where no runner
// set it (copied from a child's, or typed): said once, and the run is as without it.
TEST(TestProgramConsoleBuild, SaysAStrayChildVariableIsIgnoredAndRunsAllTests) {
    // clang-format off
    const char* values[] = {"TestICalculatorService.TestDoSum", "", "4 0123456789abcdef",
                            "0 token", "3 x"};
    // clang-format on
    for (const char* value : values) {
        const ProgramRun run = RunProgram(
            CONSOLE_PROGRAM, {{QStringLiteral("CALVARO_TESTKIT_CHILD"), QString::fromUtf8(value)}});
        EXPECT_EQ(run.exitCode, 0) << value;
        EXPECT_EQ(Parse(run.output).closing, "Tests run: 9, Failures: 0, Errors: 0") << value;
        EXPECT_EQ(run.errors.rfind("CALVARO_TESTKIT_CHILD is set, but no test runner started this "
                                   "program: the variable is ignored\n",
                                   0),
                  0u)
            << value << ": " << run.errors;
    }
}

TEST(TestProgramConsoleBuild, IgnoresItsCommandLineArguments) {
    const ProgramRun run =
        RunProgram(CONSOLE_PROGRAM, {},
                   {QStringLiteral("--gtest_filter=TestICalculatorService.*"),
                    QStringLiteral("--gtest_list_tests"), QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Parse(run.output).closing, "Tests run: 9, Failures: 0, Errors: 0") << run.output;
}

// GoogleTest's variables and what each would do to a run that let GoogleTest choose: the
// report of a run with a failing test must be the same, line for line, with and without.
struct GoogleTestVariablesCase {
    const char* name;
    std::map<QString, QString> environment;
};

void PrintTo(const GoogleTestVariablesCase& c, std::ostream* out) {
    *out << c.name;
}

class TestProgramIgnoresGoogleTestsVariables
    : public testing::TestWithParam<GoogleTestVariablesCase> {
protected:
    static constexpr const char* kFault = "diff-the-wrong-way-round";
    static std::map<QString, QString> WithFault(std::map<QString, QString> environment) {
        environment[QStringLiteral("CALVARO_INJECTED_FAULT")] = QString::fromUtf8(kFault);
        return environment;
    }
};

TEST_P(TestProgramIgnoresGoogleTestsVariables, ReportsTheSameRunAsWithoutThem) {
    static const ProgramRun plain = RunProgram(FAULTY_PROGRAM, WithFault({}));
    ASSERT_EQ(plain.exitCode, 1);
    ASSERT_EQ(Parse(plain.output).closing, "Tests run: 9, Failures: 1, Errors: 0");

    const ProgramRun run = RunProgram(FAULTY_PROGRAM, WithFault(GetParam().environment));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, plain.output);
}

INSTANTIATE_TEST_SUITE_P(
    Console, TestProgramIgnoresGoogleTestsVariables,
    testing::Values(
        // Would reorder the tests, or the suites.
        GoogleTestVariablesCase{"shuffle",
                                {{QStringLiteral("GTEST_SHUFFLE"), QStringLiteral("1")},
                                 {QStringLiteral("GTEST_RANDOM_SEED"), QStringLiteral("7")}}},
        // Would run the presenter tests alone, or hide the failing test.
        GoogleTestVariablesCase{
            "filter",
            {{QStringLiteral("GTEST_FILTER"), QStringLiteral("TestICalculatorPresenter.*")}}},
        GoogleTestVariablesCase{"negative_filter",
                                {{QStringLiteral("GTEST_FILTER"),
                                  QStringLiteral("-TestICalculatorService.TestDoDiff")}}},
        // Would run each test no time at all, or three times over.
        GoogleTestVariablesCase{"repeat_none",
                                {{QStringLiteral("GTEST_REPEAT"), QStringLiteral("0")}}},
        GoogleTestVariablesCase{"repeat_thrice",
                                {{QStringLiteral("GTEST_REPEAT"), QStringLiteral("3")}}},
        // Would skip the tests after the failure.
        GoogleTestVariablesCase{"fail_fast",
                                {{QStringLiteral("GTEST_FAIL_FAST"), QStringLiteral("1")}}},
        // Would turn the failure into a trap or an exception: an error of the test.
        GoogleTestVariablesCase{"break_on_failure",
                                {{QStringLiteral("GTEST_BREAK_ON_FAILURE"), QStringLiteral("1")}}},
        GoogleTestVariablesCase{"throw_on_failure",
                                {{QStringLiteral("GTEST_THROW_ON_FAILURE"), QStringLiteral("1")}}},
        // Would give a process only some of the tests, or none.
        GoogleTestVariablesCase{"shards",
                                {{QStringLiteral("GTEST_TOTAL_SHARDS"), QStringLiteral("2")},
                                 {QStringLiteral("GTEST_SHARD_INDEX"), QStringLiteral("1")}}}));

// A time limit that is none is refused before any test runs, by both builds, in one line.
TEST(TestProgram, RefusesATimeLimitThatIsNoneWithExitCodeTwo) {
    // clang-format off
    const char* const kRefused[] = {
        "1e-300", // was taken, and every test timed out
        "0x1",    // was taken as 1 s
        " 2",     // was taken as 2 s
        "-1", "2s", "1.2345",
    };
    // clang-format on
    for (const char* program : {CONSOLE_PROGRAM, WINDOW_PROGRAM}) {
        for (const char* limit : kRefused) {
            SCOPED_TRACE(std::string(program) + " with \"" + limit + "\"");
            const ProgramRun run = RunProgram(
                program, {{QStringLiteral("CALVARO_TEST_TIMEOUT"), QString::fromUtf8(limit)}});
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.output, "");
            EXPECT_EQ(run.errors, std::string("CALVARO_TEST_TIMEOUT=") + limit +
                                      " is no time limit: seconds such as 30 or 2.5 (at most "
                                      "three decimals, at most 1000000), or 0 for none\n");
        }
    }
}

} // namespace
