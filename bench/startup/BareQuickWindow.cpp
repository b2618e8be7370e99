// The yardstick for CalvaroQuick's start-up: BareQuickWindow.qml, compiled ahead of time as the
// calculator's window is, drawn by the same software renderer (with OpenGL, the renderer
// would be all that is measured), and nothing else.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <memory>

// bare_quick_steps defines it to stamp the time of each step, as quick_steps does, and loads
// its own module's copy of the description.
#ifndef CALVARO_STARTUP_STEP
#define CALVARO_STARTUP_STEP(name)
#endif
#ifndef BARE_QUICK_WINDOW_URL
#define BARE_QUICK_WINDOW_URL "qrc:/qt/qml/Bare/Quick/BareQuickWindow.qml"
#endif

int main(int argc, char** argv) {
    CALVARO_STARTUP_STEP("main");
    QGuiApplication application(argc, argv);
    CALVARO_STARTUP_STEP("application object");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    QQmlComponent description(&engine, QUrl(QStringLiteral(BARE_QUICK_WINDOW_URL)));
    const std::unique_ptr<QObject> window(description.create());
    if (window == nullptr) {
        qWarning("%s", qPrintable(description.errorString()));
        return 1;
    }
    CALVARO_STARTUP_STEP("window");
    return QGuiApplication::exec();
}
