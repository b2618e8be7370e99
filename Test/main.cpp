// The test program: registers the service and the presenter tests and runs them, in the
// runner window or, in the console build, as a text report. The window is its own report and
// the program ends with exit code 0; the console build ends with 1 when a test did not pass
// and 2 when its report could not be written, so that a script or a CI job can tell. Both
// refuse a CALVARO_TEST_TIMEOUT that is no time limit with exit code 2.
#include "Test/TestRegistration.h"
#include "testlib/testkit/JUnitReport.h"
#include "testlib/testkit/TestChild.h"
#include "testlib/testkit/TestRun.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#if CALVARO_TESTS_CONSOLE
#include "testlib/testkit/TextTestRunner.h"

#include <iostream>
#elif defined(_WIN32)
#include "testlib/runnerwin32/GUITestRunner.h"
#include "view/win32/CalvaroApplication.h"

#include <windows.h>
#else
#include "testlib/runner/SettingsFile.h"
#include "testlib/runnerwindow/GUITestRunner.h"
#include "view/qt/DisplayCheck.h"
#include "view/qt/WindowIcon.h"

#include <QApplication>
#endif

int main(int /*argc*/, char** argv) {
    // The program takes no arguments, and neither Qt nor GoogleTest may read any: both see
    // the program name alone; GTEST_OUTPUT still asks for a JUnit XML report. The count lives
    // as long as the application object.
    char* args[] = {argv[0], nullptr};
    [[maybe_unused]] const calvaro::testkit::TJUnitReportRequest xmlReport =
        calvaro::testkit::TJUnitReportRequest::Take(argv[0]);
    int gtestArgCount = 1;
    testing::InitGoogleTest(&gtestArgCount, args);
    calvaro::RegisterTests();
    // Each test runs in a child of the program, started again without a window.
    if (calvaro::testkit::TTestChild::IsChild())
        return calvaro::testkit::TTestChild::Run();
    // A time limit mistyped must not pass for another, nor for none.
    if (const std::string problem = calvaro::testkit::TRunSettings::TimeLimitProblem();
        !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return calvaro::testkit::kRefusedVariableExitCode;
    }
#if !CALVARO_TESTS_CONSOLE && !defined(_WIN32)
    if (!calvaro::CheckDisplay("CalvaroTests"))
        return 1;
    int qtArgCount = 1;
    QApplication application(qtArgCount, args);
    calvaro::DisplayOpened();
    QApplication::setWindowIcon(calvaro::WindowIcon());
#endif

#if CALVARO_TESTS_CONSOLE
    return calvaro::testkit::TTextTestRunner::RunRegisteredTests(std::cout, xmlReport);
#elif defined(_WIN32)
    // The runner window is the program's only window; closing it ends the program.
    calvaro::win32::TCalvaroApplication application(GetModuleHandleW(nullptr));
    application.CreateForm<calvaro::win32::TGUITestRunner>();
    application.Run();
    return 0;
#else
    // The runner window keeps its option, the check boxes, its size and place in a file of its own.
    calvaro::testkit::TGUITestRunner runner(calvaro::runner::SettingsPath());
    runner.show();
    QApplication::exec();
    return 0;
#endif
}
