/*
 * Turns each call on the view into a recorded call of the same name. The getters answer with what
 * the test programmed: text for the two operands, an interface for the operator list and for the
 * error box. The setters return nothing, so they read no result.
 */
#include "Test/CalculatorViewMockU.h"

namespace calvaro {

std::u16string TCalculatorViewMock::FirstOperand() {
    return AddCall(u"FirstOperand").GetResult().AsText();
}

std::u16string TCalculatorViewMock::SecondOperand() {
    return AddCall(u"SecondOperand").GetResult().AsText();
}

void TCalculatorViewMock::SetFirstOperand(const std::u16string&) {
    AddCall(u"SetFirstOperand");
}

void TCalculatorViewMock::SetSecondOperand(const std::u16string&) {
    AddCall(u"SetSecondOperand");
}

rtl::IntfPtr<IGUISelectableList> TCalculatorViewMock::GetOperator() {
    return AddCall(u"GetOperator").GetResultAs<IGUISelectableList>();
}

void TCalculatorViewMock::SetCalcResult(const std::u16string& text) {
    AddCall(u"SetCalcResult").SetArgs({text});
}

void TCalculatorViewMock::SetCalcResultReadOnly(bool) {
    AddCall(u"SetCalcResultReadOnly");
}

rtl::IntfPtr<IGUIEdit> TCalculatorViewMock::Error() {
    return AddCall(u"Error").GetResultAs<IGUIEdit>();
}

} // namespace calvaro
