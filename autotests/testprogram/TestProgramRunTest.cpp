// Runs the console build of the test program as a program, with the real presenter and
// service and with each fault put in their place, and reads its text report.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTimeoutMs = 60000;
// What the console build writes to standard error as a test starts, before its name.
constexpr const char* kStartLine = "Running ";

struct ProgramRun {
    int exitCode = -1;
    std::string output;
    std::string errors; // standard error
};

// Makes the program's standard output a pipe that nobody reads: its reader went away, as
// `head -1`'s does. Runs in the child before it starts the program.
void OutputToAPipeNobodyReads() {
    int ends[2];
    if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0)
        _exit(127);
    close(ends[0]);
    close(ends[1]);
    // As a shell leaves it: a writer that does not see to it dies of the signal.
    signal(SIGPIPE, SIG_DFL);
}

ProgramRun RunProgram(const char* program, const std::map<QString, QString>& environment = {},
                      const QStringList& arguments = {},
                      const std::function<void()>& inChild = {}) {
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CALVARO_INJECTED_FAULT"));
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromUtf8(program), arguments);
    ProgramRun run;
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << program << " did not end within " << kTimeoutMs << " ms";
        return run;
    }
    run.errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << run.errors;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput().toStdString();
    return run;
}

struct Reported {
    std::string suite;
    std::string name;
    std::string status;
    std::vector<std::string> lines; // the message lines under the test's line
};

struct Report {
    std::vector<std::string> suites;
    std::vector<Reported> tests;
    std::string closing;

    const Reported* Find(const std::string& name) const {
        for (const auto& t : tests)
            if (t.name == name)
                return &t;
        return nullptr;
    }
};

// Suite lines start at the margin, test lines are indented by 2, message lines by 11.
Report Parse(const std::string& output) {
    Report report;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Tests run: ", 0) == 0) {
            report.closing = line;
        } else if (line.rfind("           ", 0) == 0) {
            if (!report.tests.empty())
                report.tests.back().lines.push_back(line.substr(11));
        } else if (line.rfind("  ", 0) == 0) {
            std::istringstream fields(line);
            Reported t;
            t.suite = report.suites.empty() ? "" : report.suites.back();
            fields >> t.status >> t.name;
            report.tests.push_back(t);
        } else if (!line.empty()) {
            report.suites.push_back(line);
        }
    }
    return report;
}

bool HasLineStartingWith(const Reported& test, const std::string& prefix) {
    for (const auto& line : test.lines)
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

std::string Lines(const Reported& test) {
    std::string text;
    for (const auto& line : test.lines)
        text += "\n  | " + line;
    return text;
}

const std::vector<std::string> kServiceTests = {"TestDoSum", "TestDoDiff", "TestDoMul",
                                                "TestDoDiv"};
const std::vector<std::string> kPresenterTests = {"testDoSimpleSum", "testDoSimpleDiff",
                                                  "testDoSimpleMul", "testDoSimpleDiv",
                                                  "testDoDivWithDivByZeroException"};
const std::vector<std::string> kComputingTests = {"testDoSimpleSum", "testDoSimpleDiff",
                                                  "testDoSimpleMul", "testDoSimpleDiv"};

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
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CALVARO_INJECTED_FAULT"), QStringLiteral("hangs-on-calc"));
    env.insert(QStringLiteral("CALVARO_TEST_TIMEOUT"), QStringLiteral("60"));
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardError);
    process.start(QString::fromUtf8(FAULTY_PROGRAM));
    const std::string hanging =
        std::string(kStartLine) + "TestICalculatorPresenter.testDoSimpleSum\n";
    std::string errors;
    const QDeadlineTimer deadline(20000);
    while (errors.find(hanging) == std::string::npos && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        errors += process.readAllStandardError().toStdString();
    }
    const std::string output = process.readAllStandardOutput().toStdString();
    process.kill(); // its test processes end with it
    process.waitForFinished(5000);

    EXPECT_NE(errors.find(std::string(kStartLine) + "TestICalculatorService.TestDoSum\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(hanging), std::string::npos) << errors;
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

TEST(TestProgramConsoleBuild, WritesNoXmlReportUnlessGTEST_OUTPUTAsksForOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // GoogleTest itself also writes to the file that XML_OUTPUT_FILE names.
    const ProgramRun run = RunProgram(
        CONSOLE_PROGRAM,
        {{QStringLiteral("XML_OUTPUT_FILE"), dir.filePath(QStringLiteral("report.xml"))}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

struct JUnitReport {
    std::vector<std::string> suites;             // name/tests
    std::map<std::string, std::string> failures; // test name -> message
    std::map<std::string, std::string> errors;
    std::map<std::string, std::string> texts; // test name -> the failure's or error's text
};

// Runs the faulty build with the fault and GoogleTest's variable asking for an XML report.
JUnitReport RunForJUnitReport(const char* fault) {
    JUnitReport report;
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.xml"));
    const ProgramRun run = RunProgram(
        FAULTY_PROGRAM, {{QStringLiteral("GTEST_OUTPUT"), QStringLiteral("xml:") + path},
                         {QStringLiteral("CALVARO_INJECTED_FAULT"), QString::fromUtf8(fault)}});
    EXPECT_EQ(run.exitCode, 1);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no XML report at " << path.toStdString();
        return report;
    }
    QXmlStreamReader xml(&file);
    std::string currentTest;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const std::string message =
            attributes.value(QLatin1String("message")).toString().toStdString();
        if (xml.name() == u"testsuite")
            report.suites.push_back(
                attributes.value(QLatin1String("name")).toString().toStdString() + "/" +
                attributes.value(QLatin1String("tests")).toString().toStdString());
        else if (xml.name() == u"testcase")
            currentTest = attributes.value(QLatin1String("name")).toString().toStdString();
        else if (xml.name() == u"failure" || xml.name() == u"error") {
            (xml.name() == u"failure" ? report.failures : report.errors)[currentTest] = message;
            report.texts[currentTest] = xml.readElementText().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return report;
}

TEST(TestProgramConsoleBuild, WritesJUnitXmlWhenAskedThroughGoogleTestsVariable) {
    const JUnitReport report = RunForJUnitReport("diff-the-wrong-way-round");
    EXPECT_EQ(report.suites,
              (std::vector<std::string>{"TestICalculatorService/4", "TestICalculatorPresenter/5"}));
    EXPECT_TRUE(report.errors.empty());
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures.begin()->first, "TestDoDiff");
    EXPECT_NE(report.failures.begin()->second.find("expected: <-10> but was: <10>"),
              std::string::npos)
        << report.failures.begin()->second;
}

TEST(TestProgramConsoleBuild, ItsJUnitXmlListsATestWhoseProcessDiedAsAnError) {
    const JUnitReport report = RunForJUnitReport("aborts-on-calc");
    EXPECT_EQ(report.suites,
              (std::vector<std::string>{"TestICalculatorService/4", "TestICalculatorPresenter/5"}));
    EXPECT_TRUE(report.failures.empty());
    ASSERT_EQ(report.errors.size(), 5u);
    EXPECT_EQ(report.errors.at("testDoSimpleSum"), "Aborted");
    // The text names the test, and a crash without an empty place.
    EXPECT_EQ(
        report.texts.at("testDoSimpleSum")
            .rfind("TestICalculatorPresenter.testDoSimpleSum: error\nSIGABRT raised in the test:\n"
                   "Aborted",
                   0),
        0u)
        << report.texts.at("testDoSimpleSum");
}

// A report that cannot be written is a failure of the run, with an exit code of its own and
// one line on standard error; a report file left half written is removed. The shell line
// starts the program ("$0") with standard output where the case puts it.
struct UnwrittenReportCase {
    const char* name;
    const char* output;      // GTEST_OUTPUT; "@" stands for the case's own folder
    const char* redirect;    // of standard output
    const char* error;       // the start of the line on standard error
    bool unreadPipe = false; // standard output a pipe that nobody reads
};

void PrintTo(const UnwrittenReportCase& c, std::ostream* out) {
    *out << c.name;
}

class TestProgramUnwrittenReport : public testing::TestWithParam<UnwrittenReportCase> {};

TEST_P(TestProgramUnwrittenReport, EndsWithExitCodeTwoAndSaysWhy) {
    const UnwrittenReportCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString output = QString::fromUtf8(c.output);
    output.replace(QLatin1Char('@'), dir.path());
    // A file that grows past the limit fails with EFBIG instead of raising SIGXFSZ.
    const QString script =
        QStringLiteral("trap '' XFSZ; ulimit -f 0; exec \"$0\" ") + QString::fromUtf8(c.redirect);
    const ProgramRun run = RunProgram(
        "/bin/sh", {{QStringLiteral("GTEST_OUTPUT"), output}},
        {QStringLiteral("-c"), script, QStringLiteral(CONSOLE_PROGRAM)},
        c.unreadPipe ? std::function<void()>(OutputToAPipeNobodyReads) : std::function<void()>());
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    // Standard error also names each test as it starts.
    std::vector<std::string> lines;
    std::istringstream errors(run.errors);
    for (std::string line; std::getline(errors, line);)
        if (!line.starts_with(kStartLine))
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << run.errors;
    EXPECT_EQ(lines[0].rfind(c.error, 0), 0u) << run.errors;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Console, TestProgramUnwrittenReport,
    testing::Values(
        UnwrittenReportCase{"stdout_closed", "", ">&-",
                            "cannot write the report to standard output: Bad file descriptor"},
        UnwrittenReportCase{"stdout_full", "", ">/dev/full",
                            "cannot write the report to standard output: No space left on device"},
        // `CalvaroTestsConsole | head -1` died of SIGPIPE (141).
        UnwrittenReportCase{"stdout_read_by_nobody", "", "",
                            "cannot write the report to standard output: Broken pipe", true},
        UnwrittenReportCase{"xml_on_a_full_device", "xml:/dev/full", "",
                            "cannot write the XML report to /dev/full: No space left on device"},
        // The file is made, then cannot grow (ulimit -f 0): it is removed.
        UnwrittenReportCase{"xml_too_big_for_its_file", "xml:@/report.xml", "",
                            "cannot write the XML report to "},
        UnwrittenReportCase{"xml_without_a_file", "xml:", "",
                            "GTEST_OUTPUT=xml: names no file: xml:<file> or xml:<folder>/"},
        UnwrittenReportCase{"xml_in_a_missing_folder", "xml:@/missing/", "", "GTEST_OUTPUT=xml:"},
        UnwrittenReportCase{"another_format", "json:@/report.json", "", "GTEST_OUTPUT=json:"}));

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

// The report at GTEST_OUTPUT's path is the run's own or none: an earlier run's, passing, must
// not stand for a run that failed and could not finish its text report, or was killed.
class TestProgramEarlierReport : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("report.xml"));
        QFile earlier(path_);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(kEarlier);
    }
    std::map<QString, QString> Environment(const char* fault) const {
        return {{QStringLiteral("GTEST_OUTPUT"), QStringLiteral("xml:") + path_},
                {QStringLiteral("CALVARO_INJECTED_FAULT"), QString::fromUtf8(fault)},
                {QStringLiteral("CALVARO_TEST_TIMEOUT"), QStringLiteral("60")}};
    }
    QByteArray Report() const {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    static constexpr const char* kEarlier =
        "<testsuites tests=\"9\" failures=\"0\" errors=\"0\"></testsuites>\n";
    QTemporaryDir dir_;
    QString path_;
};

TEST_F(TestProgramEarlierReport, GivesWayToTheReportOfARunWhoseOutputNobodyReads) {
    const ProgramRun run = RunProgram(FAULTY_PROGRAM, Environment("diff-the-wrong-way-round"), {},
                                      OutputToAPipeNobodyReads);
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    const QByteArray report = Report();
    EXPECT_TRUE(report.contains("failures=\"1\"")) << report.toStdString();
}

TEST_F(TestProgramEarlierReport, IsGoneWhileTheRunGoesOnSoThatAKilledRunLeavesNone) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : Environment("hangs-on-calc"))
        env.insert(name, value);
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardError);
    process.start(QString::fromUtf8(FAULTY_PROGRAM));
    const std::string hanging =
        std::string(kStartLine) + "TestICalculatorPresenter.testDoSimpleSum\n";
    std::string errors;
    const QDeadlineTimer deadline(20000);
    while (errors.find(hanging) == std::string::npos && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        errors += process.readAllStandardError().toStdString();
    }
    const bool left = QFile::exists(path_);
    process.kill(); // its test processes end with it
    process.waitForFinished(5000);
    ASSERT_NE(errors.find(hanging), std::string::npos) << errors;
    EXPECT_FALSE(left) << Report().toStdString();
}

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
