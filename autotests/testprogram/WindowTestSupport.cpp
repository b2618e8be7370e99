#include "autotests/testprogram/WindowTestSupport.h"

#include "Test/TestRegistration.h"
#include "Test/TestSubjects.h"
#include "autotests/testprogram/FaultyPresenter.h"

#include <gtest/gtest.h>

void RegisterTestProgramTests() {
    int argc = 1;
    char name[] = "runner_window_test";
    char* argv[] = {name, nullptr};
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    calvaro::RegisterTests();
}

void UseRealPresenter() {
    calvaro::TTestSubjects::SetPresenterFactory({});
}

void UsePresenterThatWritesAResultOnTheErrorPath() {
    calvaro::InstallPresenterFault(calvaro::TPresenterFault::WritesResultOnErrorPath);
}
