#include "view/quick/TextFields.h"

#include "view/qt/ExcerptKeeper.h"
#include "view/qt/FocusPort.h"

#include <QQuickItem>

namespace calvaro::quick {

void TSelectOnFocus::SetField(QQuickItem* field) {
    if (field == field_ || field == nullptr)
        return;
    field_ = field;
    new TFocusPort(
        *field,
        [](QObject& watched) {
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(watched)) {
                keeper->SelectAll();
                return;
            }
            const int length = static_cast<int>(watched.property("text").toString().size());
            QMetaObject::invokeMethod(&watched, "select", Q_ARG(int, length), Q_ARG(int, 0));
        },
        // TextBox.qml's, as it shows a written text.
        [](QObject& watched) {
            // The box's own start is that of its part of a long text.
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(watched))
                keeper->Select(0, 0);
            QMetaObject::invokeMethod(&watched, "showFromStart");
        });
    emit fieldChanged();
}

} // namespace calvaro::quick
