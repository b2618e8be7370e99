#include "view/quick/TextFields.h"

#include "view/common/FocusSelection.h"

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
    new TFocusSelection(
        *field,
        [](QObject& watched) {
            if (TSelectOnFocus* rule = Of(watched))
                emit rule->selectWholeText();
        },
        [](QObject& watched) {
            if (TSelectOnFocus* rule = Of(watched))
                emit rule->showFromStart();
        });
    emit fieldChanged();
}

} // namespace calvaro::quick
