/*
 * Reads the text held in memory as a number, parsing it anew on each call, and stores a number by
 * way of its text.
 */
#include "autotests/fakes/MemoryEdit.h"

#include "rtl/Exception.h"
#include "rtl/FloatParsing.h"
#include "rtl/IntegerText.h"

namespace calvaro::fakes {

namespace {

[[noreturn]] void RaiseNotA(const std::u16string& text, std::u16string_view what) {
    throw rtl::Exception(u"\"" + text + u"\" is not a valid " + std::u16string(what));
}

} // namespace

std::int32_t MemoryEdit::GetAsInteger() {
    std::int32_t value = 0;
    // RaiseNotA does not return, so the value is handed back only after a successful parse.
    if (!rtl::TryStrToInt(text_, value))
        RaiseNotA(text_, u"integer");
    return value;
}

rtl::Extended MemoryEdit::GetAsFloat() {
    rtl::Extended value = 0;
    if (!rtl::TryStrToFloat(text_, value))
        RaiseNotA(text_, u"float");
    return value;
}

// Leaves text that does not parse to StrToInt, without the message of RaiseNotA.
std::int32_t MemoryEdit::GetTextAsInteger() {
    return rtl::StrToInt(text_);
}

void MemoryEdit::SetTextAsinteger(std::int32_t value) {
    SetText(rtl::IntToStr(value));
}

rtl::Extended MemoryEdit::GetTextAsFloat() {
    rtl::Extended value = 0;
    if (!rtl::TryStrToFloat(text_, value))
        RaiseNotA(text_, u"float number");
    return value;
}

} // namespace calvaro::fakes
