#pragma once

#include "testlib/testkit/ChildReport.h"
#include "testlib/testkit/TestChild.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace calvaro::testkit {

// The runner's side of one test run in a process of its own: the program starts itself
// again, and that child (TTestChild) runs the one test and reports on it as it goes. A crash
// or a hang of the test then ends the child only. Where processes are not supported the
// test runs in this process.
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

    const TChildReport& Report() const noexcept { return reader_.Report(); }
    // How the child ended; known once Wait returned true.
    const TChildEnd& End() const noexcept { return end_; }
    // The end of what the child wrote to standard output and error.
    const std::string& Output() const noexcept { return output_; }

    // The entry point's side, as TTestChild has it.
    static bool IsChild() { return TTestChild::IsChild(); }
    static int RunChild() { return TTestChild::Run(); }

private:
    struct Impl; // the system's handles on the child
    void NotStarted(std::string why);
    void KeepOutput(std::string_view bytes);

    std::unique_ptr<Impl> impl_;
    TChildReportReader reader_;
    std::string output_;
    TChildEnd end_;
    bool ended_ = false;
};

} // namespace calvaro::testkit
