#include "view/widgets/EditIntf.h"

#include "rtl/Exception.h"
#include "rtl/FloatParsing.h"
#include "rtl/IntegerText.h"

#include <QLineEdit>

namespace calvaro {

namespace {

// The message names the box's text as it is when the failure is reported.
[[noreturn]] void RaiseNotANumber(const std::u16string& text, std::u16string_view tail) {
    std::u16string message;
    message.reserve(text.size() + tail.size() + 2);
    message += u'"';
    message += text;
    message += u'"';
    message += tail;
    throw rtl::Exception(std::move(message));
}

} // namespace

TGUIEdit::TGUIEdit(QLineEdit* edit)
    : edit_(edit) {}

void TGUIEdit::SetText(const std::u16string& text) {
    edit_->setText(QString::fromStdU16String(text));
}

std::u16string TGUIEdit::GetText() {
    return edit_->text().toStdU16String();
}

std::int32_t TGUIEdit::GetAsInteger() {
    std::int32_t value = 0;
    if (!rtl::TryStrToInt(GetText(), value))
        RaiseNotANumber(GetText(), u" is not a valid integer");
    return value;
}

rtl::Extended TGUIEdit::GetAsFloat() {
    return ToFloat(u" is not a valid float");
}

void TGUIEdit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

void TGUIEdit::SetVisible(bool visible) {
    edit_->setVisible(visible);
}

std::int32_t TGUIEdit::GetTextAsInteger() {
    return rtl::StrToInt(GetText());
}

void TGUIEdit::SetTextAsinteger(std::int32_t value) {
    SetText(rtl::IntToStr(value));
}

rtl::Extended TGUIEdit::GetTextAsFloat() {
    return ToFloat(u" is not a valid float number");
}

rtl::Extended TGUIEdit::ToFloat(std::u16string_view messageTail) {
    rtl::Extended value = 0;
    if (!rtl::TryStrToFloat(GetText(), value))
        RaiseNotANumber(GetText(), messageTail);
    return value;
}

} // namespace calvaro
