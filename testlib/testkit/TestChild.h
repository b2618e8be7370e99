#pragma once

#include <functional>
#include <string>

namespace calvaro::testkit {

// The side of a test process that runs one test: the program, started again by its runner
// (TTestProcess), runs the test it is told and reports on it record by record as it goes.
class TTestChild {
public:
    // For the program's entry point, once the tests are registered: true in a test process,
    // which then runs its test with Run and ends with the exit code it returns. Takes no
    // command-line argument; the runner tells the child what to run (ChildOrder.h).
    static bool IsChild();
    static int Run();

    // Runs the test in this process and hands on each record of its report (ChildReport.h)
    // as it is made, so that a runner reading it in another process keeps all that was said
    // before a crash.
    static void RunAndReport(const std::string& fullName, bool failsOnNoChecks,
                             const std::function<void(const std::string&)>& send);
};

} // namespace calvaro::testkit
