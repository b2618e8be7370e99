// The main of the runner's tests without a window: in a child that a run started, the probe
// it names; else the tests.
#include "autotests/testprogram/RunnerProbes.h"
#include "testlib/testkit/TestProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (calvaro::testkit::TTestProcess::IsChild()) {
        calvaro::probes::RegisterProbes();
        return calvaro::testkit::TTestProcess::RunChild();
    }
    return RUN_ALL_TESTS();
}
