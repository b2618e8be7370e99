#pragma once

// The test program run as a program, and its text report read back: what the tests that
// start its builds share.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace calvaro::programrun {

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
void OutputToAPipeNobodyReads();

// Runs the program to its end (bounded), without the fault of this program's environment.
ProgramRun RunProgram(const char* program, const std::map<QString, QString>& environment = {},
                      const QStringList& arguments = {}, const std::function<void()>& inChild = {});

// The faulty build with hangs-on-calc put in place, read on standard error until the first
// presenter test, which hangs, has started (or 20 s have passed, or the program ended). It
// is killed as this goes out of scope; its test processes end with it.
class THangingRun {
public:
    explicit THangingRun(const std::map<QString, QString>& environment);
    ~THangingRun();
    THangingRun(const THangingRun&) = delete;
    THangingRun& operator=(const THangingRun&) = delete;

    // The line that says the hanging test started.
    static const std::string kHangingStart;

    QProcess process;
    std::string errors; // standard error so far
};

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
Report Parse(const std::string& output);

bool HasLineStartingWith(const Reported& test, const std::string& prefix);

// The message lines, for a failure's text.
std::string Lines(const Reported& test);

inline const std::vector<std::string> kServiceTests = {"TestDoSum", "TestDoDiff", "TestDoMul",
                                                       "TestDoDiv"};
inline const std::vector<std::string> kPresenterTests = {"testDoSimpleSum", "testDoSimpleDiff",
                                                         "testDoSimpleMul", "testDoSimpleDiv",
                                                         "testDoDivWithDivByZeroException"};
inline const std::vector<std::string> kComputingTests = {"testDoSimpleSum", "testDoSimpleDiff",
                                                         "testDoSimpleMul", "testDoSimpleDiv"};

} // namespace calvaro::programrun
