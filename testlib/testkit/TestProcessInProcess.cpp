// Where processes are not supported: the test runs in this process, and a crash ends the run.
#include "testlib/testkit/TestProcess.h"

namespace calvaro::testkit {

struct TTestProcess::Impl {};

TTestProcess::TTestProcess(const std::string& fullName, bool failsOnNoChecks) {
    TTestChild::RunAndReport(fullName, failsOnNoChecks,
                             [this](const std::string& record) { reader_.Feed(record); });
    ended_ = true;
}

TTestProcess::~TTestProcess() = default;

bool TTestProcess::Wait(std::chrono::milliseconds) {
    return true;
}

void TTestProcess::Kill() {}

} // namespace calvaro::testkit
