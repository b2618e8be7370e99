// The calculator program: one window, exit code 0 when it is closed.
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

// Benchmark builds define it to stamp the time of each step of the start.
#ifndef CALVARO_STARTUP_STEP
#define CALVARO_STARTUP_STEP(name)
#endif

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

// The window icon from raw 32 x 32 pixels made at build time: no image decoder (nor the
// search for its plug-ins) runs at start.
QIcon WindowIcon() {
    constexpr int kSide = 32;
    const QResource resource(QStringLiteral(":/calvaro/calvaro-32.argb"));
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != kSide * kSide * 4)
        return QIcon();
    return QIcon(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                           kSide, kSide, QImage::Format_ARGB32)));
}

} // namespace

int main(int /*argc*/, char** argv) {
    // The program takes no arguments, and Qt must not read any either: it sees the program
    // name alone. qtArgc lives as long as the application object, as Qt requires.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    CALVARO_STARTUP_STEP("main");
    calvaro::TCalvaroApplication application(qtArgc, qtArgv);
    CALVARO_STARTUP_STEP("application object");
    QApplication::setWindowIcon(WindowIcon());
    CALVARO_STARTUP_STEP("window icon");
    // Ties the window to the desktop entry, whose StartupWMClass is the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CALVARO_DESKTOP_ID));
    RegisterTahoma();
    CALVARO_STARTUP_STEP("Tahoma");

    // The window carries the taskbar entry itself; its creation makes the adapters and the
    // presenter, which fills it.
    application.CreateForm<calvaro::TfrmCalculatorView>();
    CALVARO_STARTUP_STEP("window, adapters and presenter");
    application.Run();
    return 0;
}
