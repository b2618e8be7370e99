// The calculator program: one window, exit code 0 when it is closed.
#include "view/common/DisplayCheck.h"
#include "view/common/TahomaFont.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"

#include <QIcon>

int main(int /*argc*/, char** argv) {
    // Without a display Qt would abort; the program says what is missing and ends instead.
    if (!calvaro::CheckDisplay("Calvaro"))
        return 1;
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    calvaro::TCalvaroApplication application(qtArgc, qtArgv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/calvaro/calvaro.png")));
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    calvaro::RegisterTahoma();

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::TfrmCalculatorView>();
    application.Run();
    return 0;
}
