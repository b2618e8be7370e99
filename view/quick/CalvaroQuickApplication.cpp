#include "view/quick/CalvaroQuickApplication.h"

#include "view/rules/ExceptionMessage.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQuickWindow>

namespace calvaro::quick {

TCalvaroQuickApplication::TCalvaroQuickApplication(int& argc, char** argv)
    : TApplicationBase(argc, argv)
    , engine_(std::make_unique<QQmlEngine>()) {
    // Seven static controls in a small window: Qt Quick's software renderer draws them with no
    // graphics context to make, which halves the time to the first frame and saves some 80 MB
    // that a Mesa OpenGL driver brings in. QT_QUICK_BACKEND still chooses another.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// The windows go before their engine, and both before the application object's own teardown.
TCalvaroQuickApplication::~TCalvaroQuickApplication() {
    preparing_.reset();
    mainWindow_ = nullptr;
    DestroyForms();
    engine_.reset();
}

void TCalvaroQuickApplication::ShowException(std::exception_ptr failure) {
    // Under another application object (the in-process tests) an engine of its own serves.
    auto* application = qobject_cast<TCalvaroQuickApplication*>(QCoreApplication::instance());
    static QQmlEngine* const spare =
        application != nullptr ? nullptr : new QQmlEngine(QCoreApplication::instance());
    QQmlComponent description(
        application != nullptr ? application->engine_.get() : spare,
        QUrl(QStringLiteral("qrc:/qt/qml/Calvaro/Quick/ExceptionMessageBox.qml")));
    std::unique_ptr<QObject> box(description.createWithInitialProperties(
        {{QStringLiteral("message"),
          QString::fromStdU16String(ExceptionMessage(std::move(failure)))}}));
    auto* window = qobject_cast<QQuickWindow*>(box.get());
    if (window == nullptr)
        qFatal("The message box cannot be made: %s", qPrintable(description.errorString()));
    if (application != nullptr)
        window->setTransientParent(application->mainWindow_);
    QEventLoop answered;
    connect(window, &QWindow::visibleChanged, &answered, [&](bool visible) {
        if (!visible)
            answered.quit();
    });
    window->show();
    answered.exec();
}

} // namespace calvaro::quick
