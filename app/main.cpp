// The calculator program: one window, exit code 0 when it is closed.
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"
#include "view/widgets/DisplayCheck.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>

namespace {

// Debian ships a Tahoma-compatible font with its Windows compatibility fonts, outside the
// fontconfig path; make it known to the window when the system has no Tahoma of its own.
// Only the regular face: the bold face of that package draws as thin as the regular one at
// 11 pixels, while Qt's emboldened regular face reads as bold.
void RegisterTahoma() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo::exists(regular))
        QFontDatabase::addApplicationFont(regular);
}

} // namespace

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
    RegisterTahoma();

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::TfrmCalculatorView>();
    application.Run();
    return 0;
}
