#include "view/widgets/CalvaroApplication.h"

#include "view/rules/ExceptionMessage.h"

#include <QMessageBox>

namespace calvaro::widgets {

void TCalvaroApplication::ShowException(std::exception_ptr failure) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromStdU16String(ExceptionMessage(std::move(failure))),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ExceptionMessageBox"));
    // The message may quote the user's text: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace calvaro::widgets
