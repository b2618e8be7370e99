#include "view/win32/EditIntf.h"

#include "view/win32/TextBoxPort.h"
#include "view/win32/WideText.h"

namespace calvaro::win32 {

TGUIEdit::TGUIEdit(HWND edit)
    : edit_(edit) {}

void TGUIEdit::SetText(const std::u16string& text) {
    ShowText(edit_, text);
}

std::u16string TGUIEdit::GetText() {
    return WindowText(edit_);
}

void TGUIEdit::SetReadOnly(bool readOnly) {
    // Bars the user's edits only; the program can still set the text.
    SendMessageW(edit_, EM_SETREADONLY, readOnly, 0);
}

void TGUIEdit::SetVisible(bool visible) {
    // SW_SHOWNA shows the box without activating it.
    ShowWindow(edit_, visible ? SW_SHOWNA : SW_HIDE);
}

} // namespace calvaro::win32
