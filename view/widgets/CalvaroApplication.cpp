#include "view/widgets/CalvaroApplication.h"

#include "rtl/Exception.h"

#include <QMessageBox>
#include <QWidget>

namespace calvaro {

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

TCalvaroApplication::TCalvaroApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

// The windows go before the application object's own teardown.
TCalvaroApplication::~TCalvaroApplication() {
    while (!forms_.empty())
        forms_.pop_back();
}

int TCalvaroApplication::Run() {
    if (!forms_.empty())
        forms_.front()->show();
    return exec();
}

bool TCalvaroApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return true;
    }
}

void TCalvaroApplication::ShowException(std::exception_ptr failure) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    MessageOf(std::move(failure)), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ExceptionMessageBox"));
    box.exec();
}

} // namespace calvaro
