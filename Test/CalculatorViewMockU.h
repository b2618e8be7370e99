#pragma once

#include "logic/CalculatorViewIntfU.h"
#include "testlib/mock/Mock.h"

namespace calvaro {

// Stands in for the calculator window. Of what it is given it hands over only the result
// text: the operand texts and the read-only flag are dropped.
class TCalculatorViewMock final : public mock::TMock<ICalculatorView> {
public:
    std::u16string FirstOperand() override;
    std::u16string SecondOperand() override;
    void SetFirstOperand(const std::u16string& text) override;
    void SetSecondOperand(const std::u16string& text) override;
    rtl::IntfPtr<IGUISelectableList> GetOperator() override;
    void SetCalcResult(const std::u16string& text) override;
    void SetCalcResultReadOnly(bool readOnly) override;
    rtl::IntfPtr<IGUIEdit> Error() override;
};

} // namespace calvaro
