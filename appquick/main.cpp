// The calculator program in Qt Quick: the same presenter behind a QML window; exit code 0 when
// the window is closed.
#include "view/common/DisplayCheck.h"
#include "view/common/TahomaFont.h"
#include "view/quick/CalculatorViewU.h"
#include "view/quick/CalvaroQuickApplication.h"

#include <QIcon>
#include <QQuickWindow>

int main(int /*argc*/, char** argv) {
    // Without a display Qt would abort; the program says what is missing and ends instead.
    if (!calvaro::CheckDisplay("CalvaroQuick"))
        return 1;
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // Seven static controls in a small window: Qt Quick's software renderer draws them with no
    // graphics context to make, which halves the time to the first frame and saves some 80 MB
    // that a Mesa OpenGL driver brings in. QT_QUICK_BACKEND still chooses another.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    calvaro::quick::TCalvaroQuickApplication application(qtArgc, qtArgv);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/calvaro/calvaro.png")));
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    calvaro::RegisterTahoma();

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::quick::TfrmCalculatorView>();
    application.Run();
    return 0;
}
