#pragma once

#include "testlib/testkit/ChildReport.h"

#include <chrono>
#include <memory>
#include <string>

namespace calvaro::testkit {

// One test run in a process of its own: the program starts itself again, and that child
// runs the one test and reports on it as it goes. A crash or a hang of the test then ends
// the child only. Where processes are not supported the test runs in this process.
class TTestProcess {
public:
    TTestProcess(const std::string& fullName, bool failsOnNoChecks);
    ~TTestProcess(); // ends the child if it still runs
    TTestProcess(const TTestProcess&) = delete;
    TTestProcess& operator=(const TTestProcess&) = delete;

    // Waits at most `wait` for the child to end; true once it has ended (or been killed).
    bool Wait(std::chrono::milliseconds wait);
    // Ends the child at once.
    void Kill();

    const TChildReport& Report() const noexcept;
    // How the child ended; known once Wait returned true.
    const TChildEnd& End() const noexcept;
    // The end of what the child wrote to standard output and error.
    const std::string& Output() const noexcept;

    // For the program's entry point, once the tests are registered: true in a child, which
    // then runs its test with RunChild and ends with the exit code it returns. Takes no
    // command-line argument; the runner tells the child what to run through its environment.
    static bool IsChild() noexcept;
    static int RunChild();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace calvaro::testkit
