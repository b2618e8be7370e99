#include "autotests/gui/GuiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>

namespace calvaro {

QStringList AnswerMessageBoxesWhile(const std::function<void()>& action) {
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(10);
    action();
    return shown;
}

QStringList ItemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace calvaro
