/*
 * Passes the program's reads and writes on to one line edit, its texts by way of ShowText and
 * WholeText, so that a long text is written and read whole.
 */
#include "view/widgets/EditIntf.h"

#include "view/widgets/LongTexts.h"
#include "view/widgets/TextBoxes.h"

#include <QLineEdit>

namespace calvaro::widgets {

TGUIEdit::TGUIEdit(QLineEdit* edit)
    : edit_(edit) {}

void TGUIEdit::SetText(const std::u16string& text) {
    ShowText(*edit_, QString::fromStdU16String(text));
}

std::u16string TGUIEdit::GetText() {
    return WholeText(*edit_);
}

void TGUIEdit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

void TGUIEdit::SetVisible(bool visible) {
    edit_->setVisible(visible);
}

} // namespace calvaro::widgets
