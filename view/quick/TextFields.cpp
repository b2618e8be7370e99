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
        [rule = QPointer<TSelectOnFocus>(this)](QObject& watched) {
            // The whole of a long text, of which the box holds a part.
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(watched)) {
                keeper->SelectAll();
                return;
            }
            if (rule != nullptr)
                emit rule->selectWholeText();
        },
        [rule = QPointer<TSelectOnFocus>(this)](QObject& watched) {
            // The box's own start is that of its part of a long text.
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(watched))
                keeper->Select(0, 0);
            if (rule != nullptr)
                emit rule->showFromStart();
        });
    emit fieldChanged();
}

} // namespace calvaro::quick
