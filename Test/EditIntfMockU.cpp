/*
 * Records each call on the text box under the method's own spelling, as in SetTextAsinteger with
 * its small i. The setters pass their value on as the one argument and read no result; the getters
 * pass no argument and convert the programmed result to text, integer or floating point.
 */
#include "Test/EditIntfMockU.h"

namespace calvaro {

void TGUIEditMock::SetText(const std::u16string& text) {
    AddCall(u"SetText").SetArgs({text});
}

std::u16string TGUIEditMock::GetText() {
    return AddCall(u"GetText").GetResult().AsText();
}

std::int32_t TGUIEditMock::GetAsInteger() {
    return AddCall(u"GetAsInteger").GetResult().AsInteger();
}

rtl::Extended TGUIEditMock::GetAsFloat() {
    return AddCall(u"GetAsFloat").GetResult().AsExtended();
}

void TGUIEditMock::SetReadOnly(bool readOnly) {
    AddCall(u"SetReadOnly").SetArgs({readOnly});
}

void TGUIEditMock::SetVisible(bool visible) {
    AddCall(u"SetVisible").SetArgs({visible});
}

std::int32_t TGUIEditMock::GetTextAsInteger() {
    return AddCall(u"GetTextAsInteger").GetResult().AsInteger();
}

void TGUIEditMock::SetTextAsinteger(std::int32_t value) {
    AddCall(u"SetTextAsinteger").SetArgs({value});
}

rtl::Extended TGUIEditMock::GetTextAsFloat() {
    return AddCall(u"GetTextAsFloat").GetResult().AsExtended();
}

} // namespace calvaro
