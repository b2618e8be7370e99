/*
 * Converts between a text box's text and numbers, reading the control afresh on each call and
 * caching nothing. GetAsInteger and the two float getters try the conversion and leave a failure
 * to RaiseNotANumber, while GetTextAsInteger lets StrToInt raise its own error.
 */
#include "logic/GUIEditRules.h"

#include "rtl/Exception.h"
#include "rtl/FloatParsing.h"
#include "rtl/IntegerText.h"

namespace calvaro {

std::int32_t TGUIEditRules::GetAsInteger() {
    std::int32_t value = 0;
    if (!rtl::TryStrToInt(GetText(), value))
        RaiseNotANumber(u" is not a valid integer");
    return value;
}

rtl::Extended TGUIEditRules::GetAsFloat() {
    return ToFloat(u" is not a valid float");
}

std::int32_t TGUIEditRules::GetTextAsInteger() {
    return rtl::StrToInt(GetText());
}

void TGUIEditRules::SetTextAsinteger(std::int32_t value) {
    SetText(rtl::IntToStr(value));
}

rtl::Extended TGUIEditRules::GetTextAsFloat() {
    return ToFloat(u" is not a valid float number");
}

// Shared by both float getters, which differ only in the ending of the error message.
rtl::Extended TGUIEditRules::ToFloat(std::u16string_view messageTail) {
    rtl::Extended value = 0;
    if (!rtl::TryStrToFloat(GetText(), value))
        RaiseNotANumber(messageTail);
    return value;
}

void TGUIEditRules::RaiseNotANumber(std::u16string_view messageTail) {
    // The message names the text as the control holds it when the failure is reported.
    const std::u16string text = GetText();
    std::u16string message;
    // The extra 2 is for the quotation marks.
    message.reserve(text.size() + messageTail.size() + 2);
    message += u'"';
    message += text;
    message += u'"';
    message += messageTail;
    throw rtl::Exception(std::move(message));
}

} // namespace calvaro
