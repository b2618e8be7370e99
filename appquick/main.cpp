// The calculator program in Qt Quick: the same presenter behind a QML window; exit code 0 when
// the window is closed.
#include "view/common/DisplayCheck.h"
#include "view/common/TahomaFont.h"
#include "view/common/WindowIcon.h"
#include "view/quick/CalculatorViewU.h"
#include "view/quick/CalvaroQuickApplication.h"

#include <QQuickWindow>

// Benchmark builds define it to stamp the time of each step of the start.
#ifndef CALVARO_STARTUP_STEP
#define CALVARO_STARTUP_STEP(name)
#endif

int main(int /*argc*/, char** argv) {
    // Without a display Qt would abort; the program says what is missing and ends instead.
    if (!calvaro::CheckDisplay("CalvaroQuick"))
        return 1;
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    CALVARO_STARTUP_STEP("display check");
    // Seven static controls in a small window: Qt Quick's software renderer draws them with no
    // graphics context to make, which halves the time to the first frame and saves some 80 MB
    // that a Mesa OpenGL driver brings in. QT_QUICK_BACKEND still chooses another.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    calvaro::quick::TCalvaroQuickApplication application(qtArgc, qtArgv);
    calvaro::DisplayOpened();
    CALVARO_STARTUP_STEP("application object");
    QGuiApplication::setWindowIcon(calvaro::WindowIcon());
    CALVARO_STARTUP_STEP("window icon");
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    calvaro::RegisterTahoma();
    CALVARO_STARTUP_STEP("Tahoma");

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::quick::TfrmCalculatorView>();
    CALVARO_STARTUP_STEP("window, adapters and presenter");
    application.Run();
    return 0;
}
