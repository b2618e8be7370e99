/*
 * Hands GoogleTest a null-terminated argument list holding one name, then registers the suites.
 */
#include "autotests/testprogram/WindowTestSupport.h"

#include "Test/TestRegistration.h"

#include <gtest/gtest.h>

void RegisterTestProgramTests() {
    int argc = 1;
    char name[] = "runner_window_test";
    char* argv[] = {name, nullptr};
    testing::InitGoogleTest(&argc, argv);
    calvaro::RegisterTests();
}
