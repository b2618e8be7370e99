// The calculator program: one window, exit code 0 when it is closed.
#include "view/common/DisplayCheck.h"
#include "view/common/TahomaFont.h"
#include "view/common/WindowIcon.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"

// Benchmark builds define it to stamp the time of each step of the start.
#ifndef CALVARO_STARTUP_STEP
#define CALVARO_STARTUP_STEP(name)
#endif

int main(int /*argc*/, char** argv) {
    // Without a display Qt would abort; the program says what is missing and ends instead.
    if (!calvaro::CheckDisplay("Calvaro"))
        return 1;
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    CALVARO_STARTUP_STEP("display check");
    calvaro::widgets::TCalvaroApplication application(qtArgc, qtArgv);
    calvaro::DisplayOpened();
    CALVARO_STARTUP_STEP("application object");
    QApplication::setWindowIcon(calvaro::WindowIcon());
    CALVARO_STARTUP_STEP("window icon");
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    calvaro::RegisterTahoma();
    CALVARO_STARTUP_STEP("Tahoma");

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::widgets::TfrmCalculatorView>();
    CALVARO_STARTUP_STEP("window, adapters and presenter");
    application.Run();
    return 0;
}
