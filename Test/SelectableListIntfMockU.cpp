/*
 * Records each call on the list by name. SetText and SetValue pass their text on as an argument,
 * while AddPair and Clear leave only the fact that they were called. GetSelected hands out the
 * programmed pair, which the test must keep alive itself.
 */
#include "Test/SelectableListIntfMockU.h"

namespace calvaro {

void TGUISelectableListMock::SetText(const std::u16string& text) {
    AddCall(u"SetText").SetArgs({text});
}

std::u16string TGUISelectableListMock::GetText() {
    return AddCall(u"GetText").GetResult().AsText();
}

void TGUISelectableListMock::SetValue(const std::u16string& value) {
    AddCall(u"SetValue").SetArgs({value});
}

std::u16string TGUISelectableListMock::GetValue() {
    return AddCall(u"GetValue").GetResult().AsText();
}

rtl::IntfPtr<ISSKeyValue> TGUISelectableListMock::GetSelected() {
    return AddCall(u"GetSelected").GetResultAs<ISSKeyValue>();
}

void TGUISelectableListMock::AddPair(const std::u16string&, const std::u16string&) {
    AddCall(u"AddPair");
}

void TGUISelectableListMock::Clear() {
    AddCall(u"Clear");
}

} // namespace calvaro
