#include "view/widgets/CalvaroApplication.h"

#include "view/common/ExceptionMessage.h"

#include <QMessageBox>
#include <QWidget>

namespace calvaro::widgets {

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
                    ExceptionMessage(std::move(failure)), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ExceptionMessageBox"));
    // The message may quote the user's text: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace calvaro::widgets
