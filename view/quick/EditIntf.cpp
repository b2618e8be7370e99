#include "view/quick/EditIntf.h"

#include "view/quick/TextFields.h"

#include <QQuickItem>

namespace calvaro::quick {

TGUIEdit::TGUIEdit(QQuickItem* field)
    : field_(field) {}

void TGUIEdit::SetText(const std::u16string& text) {
    ShowText(*field_, QString::fromStdU16String(text));
}

std::u16string TGUIEdit::GetText() {
    return field_->property("text").toString().toStdU16String();
}

void TGUIEdit::SetReadOnly(bool readOnly) {
    field_->setProperty("readOnly", readOnly);
}

void TGUIEdit::SetVisible(bool visible) {
    field_->setVisible(visible);
}

} // namespace calvaro::quick
