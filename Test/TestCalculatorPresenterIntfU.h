#pragma once

#include "Test/CalculatorServiceMockU.h"
#include "Test/CalculatorViewMockU.h"
#include "Test/EditIntfMockU.h"
#include "Test/SelectableListIntfMockU.h"
#include "logic/CalculatorPresenterIntfU.h"
#include "rtl/IntfPtr.h"
#include "testlib/mock/Variant.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace calvaro {

// Checks, call by call against mock objects, what the presenter does to the view, the
// operator list, the error box and the service: when it is made, and in DoCalc.
class TestICalculatorPresenter : public testing::Test {
public:
    // Registers the suite: its tests in the order below.
    static void Register();

    ~TestICalculatorPresenter() override;

    void testDoSimpleSum();
    void testDoSimpleDiff();
    void testDoSimpleMul();
    void testDoSimpleDiv();
    void testDoDivWithDivByZeroException();

protected:
    void SetUp() override;
    void TearDown() override;

private:
    struct Computation {
        std::u16string key;
        std::u16string value;
        std::u16string firstOperand;
        std::u16string secondOperand;
        std::u16string operation;
        std::int32_t firstArgument;
        std::int32_t secondArgument;
        mock::TVariant result;
    };

    void Compute(const Computation& computation);
    void VerifyMocks();

    rtl::IntfPtr<ICalculatorPresenter> FCalculatorPresenter;
    // Owned here; the presenter reaches them through contracts that count nothing, so it
    // is released before they are freed.
    std::unique_ptr<TCalculatorServiceMock> FCalculatorServiceMock;
    std::unique_ptr<TCalculatorViewMock> FCalculatorViewMock;
    std::unique_ptr<TGUISelectableListMock> FOperatorListMock;
    std::unique_ptr<TGUIEditMock> FErrorEditMock;
};

} // namespace calvaro
