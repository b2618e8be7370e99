// The console build's reports other than its text: the XML report that GoogleTest's variable
// asks for, a report that cannot be written, and an earlier run's report at its path.
#include "autotests/testprogram/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace calvaro::programrun;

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
    THangingRun run(Environment("hangs-on-calc"));
    const bool left = QFile::exists(path_);
    ASSERT_NE(run.errors.find(THangingRun::kHangingStart), std::string::npos) << run.errors;
    EXPECT_FALSE(left) << Report().toStdString();
}

} // namespace
