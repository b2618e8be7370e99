#include "view/quick/TextFields.h"

#include "view/qt/ExcerptKeeper.h"
#include "view/qt/FocusPort.h"

#include <QQuickItem>

namespace calvaro::quick {

namespace {

// The one declared in the field, which QML makes the field's child; a field it is not
// declared in gets no signal.
TSelectOnFocus* Of(QObject& field) {
    return field.findChild<TSelectOnFocus*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void TSelectOnFocus::SetField(QQuickItem* field) {
    if (field == field_ || field == nullptr)
        return;
    field_ = field;
    new TFocusPort(
        *field,
        [](QObject& watched) {
            // The whole of a long text, of which the box holds a part.
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(watched)) {
                keeper->SelectAll();
                return;
            }
            if (TSelectOnFocus* rule = Of(watched))
                emit rule->selectWholeText();
        },
        [](QObject& watched) {
            // The box's own start is that of its part of a long text.
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(watched))
                keeper->Select(0, 0);
            if (TSelectOnFocus* rule = Of(watched))
                emit rule->showFromStart();
        });
    emit fieldChanged();
}

} // namespace calvaro::quick
