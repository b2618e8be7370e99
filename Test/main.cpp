// The test program: registers the service and the presenter tests and runs them, in the
// runner window or, in the console build, as a text report. Ends with exit code 0 whatever
// the results; they are shown by the runner only.
#include "TestRegistration.h"

#include <gtest/gtest.h>

#if CALVARO_TESTS_CONSOLE
#include "testkit/TextTestRunner.h"

#include <iostream>
#else
#include "testkit/gui/GUITestRunner.h"

#include <QApplication>
#include <QSettings>
#endif

int main(int argc, char** argv) {
#if CALVARO_TESTS_CONSOLE
    (void)argc;
#else
    QApplication application(argc, argv);
#endif
    // The program takes no arguments; GoogleTest's environment variables (GTEST_OUTPUT
    // for JUnit XML, among others) still apply.
    int gtestArgc = 1;
    testing::InitGoogleTest(&gtestArgc, argv);
    calvaro::RegisterTests();

#if CALVARO_TESTS_CONSOLE
    testkit::TTextTestRunner::RunRegisteredTests(std::cout);
#else
    QSettings settings(QStringLiteral("Calvaro"), QStringLiteral("CalvaroTests"));
    testkit::TGUITestRunner runner(settings);
    runner.show();
    application.exec();
#endif
    return 0;
}
