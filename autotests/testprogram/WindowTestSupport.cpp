#include "WindowTestSupport.h"

#include "FaultyPresenter.h"
#include "TestRegistration.h"
#include "TestSubjects.h"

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
