#include "view/quick/CalvaroQuickApplication.h"

#include "rtl/Exception.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQuickWindow>

namespace calvaro::quick {

namespace {

QString MessageOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const rtl::Exception& e) {
        return QString::fromStdU16String(e.Message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace

TCalvaroQuickApplication::TCalvaroQuickApplication(int& argc, char** argv)
    : QGuiApplication(argc, argv)
    , engine_(std::make_unique<QQmlEngine>()) {}

// The windows go before their engine, and both before the application object's own teardown.
TCalvaroQuickApplication::~TCalvaroQuickApplication() {
    mainWindow_ = nullptr;
    while (!forms_.empty())
        forms_.pop_back();
    engine_.reset();
}

int TCalvaroQuickApplication::Run() {
    if (mainWindow_ != nullptr)
        mainWindow_->show();
    return exec();
}

bool TCalvaroQuickApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return true;
    }
}

void TCalvaroQuickApplication::ShowException(std::exception_ptr failure) {
    auto* application = qobject_cast<TCalvaroQuickApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return;
    QQmlComponent description(
        application->engine_.get(),
        QUrl(QStringLiteral("qrc:/qt/qml/Calvaro/Quick/ExceptionMessageBox.qml")));
    std::unique_ptr<QObject> box(description.createWithInitialProperties(
        {{QStringLiteral("message"), MessageOf(std::move(failure))}}));
    auto* window = qobject_cast<QQuickWindow*>(box.get());
    if (window == nullptr)
        qFatal("The message box cannot be made: %s", qPrintable(description.errorString()));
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
