/*
 * Puts IGUIEdit calls through to the text box state, converting UTF-16 strings on the way.
 */
#include "view/quick/EditIntf.h"

#include "view/quick/ControlStates.h"

namespace calvaro::quick {

TGUIEdit::TGUIEdit(TTextBoxState* box)
    : box_(box) {}

void TGUIEdit::SetText(const std::u16string& text) {
    // Write, not Edit: control characters stay as given, and written() fires even for unchanged
    // text.
    box_->Write(QString::fromStdU16String(text));
}

std::u16string TGUIEdit::GetText() {
    return box_->Text().toStdU16String();
}

void TGUIEdit::SetReadOnly(bool readOnly) {
    box_->SetReadOnly(readOnly);
}

void TGUIEdit::SetVisible(bool visible) {
    box_->SetVisible(visible);
}

} // namespace calvaro::quick
