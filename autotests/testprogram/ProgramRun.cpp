/*
 * Starts builds of the test program as child processes and turns their text report back into data.
 * The bounded run and the hanging run both take their environment from one helper, so a fault
 * injected into this program does not leak into its children. A finished run hands over its exit
 * code and both output streams, and the parser splits the report into suites, tests with their
 * message lines, and the closing line.
 */
#include "autotests/testprogram/ProgramRun.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace calvaro::programrun {

namespace {

// This program's environment without the fault it may have, and the variables given.
QProcessEnvironment ProgramEnvironment(const std::map<QString, QString>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed before the given variables go in, so a caller can still set a fault of its own, as
    // THangingRun does.
    env.remove(QStringLiteral("CALVARO_INJECTED_FAULT"));
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    return env;
}

} // namespace

void OutputToAPipeNobodyReads() {
    int ends[2];
    if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0)
        _exit(127);
    // Standard output still holds the write end after both closes. With the read end gone, the
    // program's first write to it fails or raises SIGPIPE.
    close(ends[0]);
    close(ends[1]);
    // As a shell leaves it: a writer that does not see to it dies of the signal.
    signal(SIGPIPE, SIG_DFL);
}

ProgramRun RunProgram(const char* program, const std::map<QString, QString>& environment,
                      const QStringList& arguments, const std::function<void()>& inChild) {
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.setProcessEnvironment(ProgramEnvironment(environment));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromUtf8(program), arguments);
    ProgramRun run;
    if (!process.waitForFinished(kTimeoutMs)) {
        // The second wait lets the killed child be reaped before QProcess is destroyed. The caller
        // gets exit code -1 and empty texts.
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << program << " did not end within " << kTimeoutMs << " ms";
        return run;
    }
    // Read before the check below, whose failure text shows it.
    run.errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << run.errors;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput().toStdString();
    return run;
}

const std::string THangingRun::kHangingStart =
    std::string(kStartLine) + "TestICalculatorPresenter.testDoSimpleSum\n";

THangingRun::THangingRun(const std::map<QString, QString>& environment) {
    std::map<QString, QString> hanging = environment;
    hanging[QStringLiteral("CALVARO_INJECTED_FAULT")] = QStringLiteral("hangs-on-calc");
    process.setProcessEnvironment(ProgramEnvironment(hanging));
    // waitForReadyRead waits on the current read channel, which would otherwise be standard
    // output.
    process.setReadChannel(QProcess::StandardError);
    process.start(QString::fromUtf8(FAULTY_PROGRAM));
    const QDeadlineTimer deadline(20000);
    while (errors.find(kHangingStart) == std::string::npos && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        // Appended, so a start line that arrives in two pieces is still found.
        errors += process.readAllStandardError().toStdString();
    }
}

THangingRun::~THangingRun() {
    process.kill();
    process.waitForFinished(5000);
}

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
            // Splits at white space: "  OK  TestDoSum" gives status "OK" and name "TestDoSum", and
            // further fields are ignored.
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

} // namespace calvaro::programrun
