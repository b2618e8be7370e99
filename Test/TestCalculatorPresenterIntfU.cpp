/*
 * Drives the presenter with mocks on every side, so a test states the calls it must make and not
 * its inner state. SetUp programs the calls of construction, makes the presenter and verifies
 * them. The four plain calculations then share Compute, which programs one DoCalc, runs it and
 * verifies again; the division by zero is spelled out by itself because its calls differ.
 * Expectations have to be in place before the presenter acts.
 */
#include "Test/TestCalculatorPresenterIntfU.h"

#include "Test/TestSubjects.h"
#include "logic/CommonTypes.h"
#include "rtl/Exception.h"
#include "rtl/Supports.h"
#include "testlib/mock/Currency.h"
#include "testlib/testkit/TestMethod.h"

namespace calvaro {

void TestICalculatorPresenter::Register() {
    using testkit::RegisterTestMethod;
    using T = TestICalculatorPresenter;
    const char* suite = "TestICalculatorPresenter";
    RegisterTestMethod(suite, "testDoSimpleSum", &T::testDoSimpleSum);
    RegisterTestMethod(suite, "testDoSimpleDiff", &T::testDoSimpleDiff);
    RegisterTestMethod(suite, "testDoSimpleMul", &T::testDoSimpleMul);
    RegisterTestMethod(suite, "testDoSimpleDiv", &T::testDoSimpleDiv);
    RegisterTestMethod(suite, "testDoDivWithDivByZeroException",
                       &T::testDoDivWithDivByZeroException);
}

// Members are destroyed in reverse order of declaration, which would free the mocks before the
// presenter, declared first. Releasing it here keeps the needed order even when TearDown has not
// run; after TearDown it does nothing.
TestICalculatorPresenter::~TestICalculatorPresenter() {
    FCalculatorPresenter.reset();
}

TESTKIT_SET_UP(TestICalculatorPresenter) {
    FOperatorListMock = std::make_unique<TGUISelectableListMock>();
    FOperatorListMock->Expects(u"Clear");
    // Four calls are expected, as many as the operators used by the tests below: +, -, * and /.
    FOperatorListMock->Expects(u"AddPair", 4);
    FOperatorListMock->Expects(u"SetValue");

    FErrorEditMock = std::make_unique<TGUIEditMock>();
    // The error box must start out read-only and hidden.
    FErrorEditMock->Expects(u"SetReadOnly").SetArgs({true});
    FErrorEditMock->Expects(u"SetVisible").SetArgs({false});

    // Making the presenter must not reach the service at all.
    FCalculatorServiceMock = std::make_unique<TCalculatorServiceMock>();

    FCalculatorViewMock = std::make_unique<TCalculatorViewMock>();
    FCalculatorViewMock->Expects(u"SetFirstOperand");
    FCalculatorViewMock->Expects(u"SetSecondOperand");
    FCalculatorViewMock->Expects(u"GetOperator")
        .SetResult(rtl::QueryIntf<IGUISelectableList>(FOperatorListMock.get()));
    FCalculatorViewMock->Expects(u"SetCalcResultReadOnly");
    FCalculatorViewMock->Expects(u"Error").SetResult(
        rtl::QueryIntf<IGUIEdit>(FErrorEditMock.get()));

    FCalculatorPresenter = TTestSubjects::MakePresenter(
        rtl::QueryIntf<ICalculatorView>(FCalculatorViewMock.get()),
        rtl::QueryIntf<ICalculatorService>(FCalculatorServiceMock.get()));

    // Settles the calls of construction before a test programs those of DoCalc, so a failure here
    // points to the making of the presenter.
    VerifyMocks();
}

TESTKIT_TEAR_DOWN(TestICalculatorPresenter) {
    FCalculatorPresenter.reset();
    FOperatorListMock.reset();
    FErrorEditMock.reset();
    FCalculatorServiceMock.reset();
    FCalculatorViewMock.reset();
}

void TestICalculatorPresenter::VerifyMocks() {
    FOperatorListMock->Verify(u"Operand");
    FErrorEditMock->Verify(u"Error Edit");
    FCalculatorViewMock->Verify(u"CalculatorView");
    FCalculatorServiceMock->Verify(u"CalculatorService");
}

// Runs one successful calculation. For the sum, the texts "1" and "2" must reach DoSum as the
// numbers 1 and 2; the answer 3 is programmed, so the arithmetic itself is not tested here.
void TestICalculatorPresenter::Compute(const Computation& c) {
    // A programmed result keeps nothing alive: the pair is held here until the end.
    const rtl::IntfPtr<ISSKeyValue> pair = TSSKeyValue::NewPair(c.key, c.value);

    FCalculatorViewMock->Expects(u"GetOperator")
        .SetResult(rtl::QueryIntf<IGUISelectableList>(FOperatorListMock.get()));
    FCalculatorViewMock->Expects(u"FirstOperand").SetResult(c.firstOperand);
    FCalculatorViewMock->Expects(u"SecondOperand").SetResult(c.secondOperand);
    // Asks for the result to be written without stating which text.
    FCalculatorViewMock->Expects(u"SetCalcResult");
    FCalculatorViewMock->Expects(u"Error").SetResult(
        rtl::QueryIntf<IGUIEdit>(FErrorEditMock.get()));

    FOperatorListMock->Expects(u"GetSelected").SetResult(pair);

    // A calculation that succeeds must hide the error box, whatever it showed before.
    FErrorEditMock->Expects(u"SetVisible").SetArgs({false});

    FCalculatorServiceMock->Expects(c.operation)
        .SetArgs({c.firstArgument, c.secondArgument})
        .SetResult(c.result);

    FCalculatorPresenter->DoCalc();
    VerifyMocks();
}

TESTKIT_TEST_METHOD(TestICalculatorPresenter, testDoSimpleSum) {
    Compute({u"+", u"add", u"1", u"2", u"DoSum", 1, 2, 3});
}

TESTKIT_TEST_METHOD(TestICalculatorPresenter, testDoSimpleDiff) {
    // The operands differ, so a presenter that swapped them would call DoDiff with 2 and 1 and
    // miss the expected arguments.
    Compute({u"-", u"diff", u"1", u"2", u"DoDiff", 1, 2, -1});
}

TESTKIT_TEST_METHOD(TestICalculatorPresenter, testDoSimpleMul) {
    Compute({u"*", u"mul", u"10", u"2", u"DoMul", 10, 2, 20});
}

TESTKIT_TEST_METHOD(TestICalculatorPresenter, testDoSimpleDiv) {
    // The presenter hands DoDiv floating-point numbers; they match the whole numbers 10
    // and 3 by value.
    Compute({u"/", u"div", u"10", u"3", u"DoDiv", 10, 3, mock::TCurrency::FromScaled(33300)});
}

// DoDiv is programmed to raise in place of answering, and the presenter must show the error box
// with a text. No SetCalcResult is programmed, as there is no result to write. Nothing here
// catches the exception, so DoCalc has to handle it.
TESTKIT_TEST_METHOD(TestICalculatorPresenter, testDoDivWithDivByZeroException) {
    const rtl::IntfPtr<ISSKeyValue> pair = TSSKeyValue::NewPair(u"/", u"div");

    FOperatorListMock->Expects(u"GetSelected").SetResult(pair);

    FErrorEditMock->Expects(u"SetVisible").SetArgs({true});
    FErrorEditMock->Expects(u"SetText").SetArgs({mock::TVariant()}); // any text

    FCalculatorViewMock->Expects(u"GetOperator")
        .SetResult(rtl::QueryIntf<IGUISelectableList>(FOperatorListMock.get()));
    FCalculatorViewMock->Expects(u"FirstOperand").SetResult(u"10");
    FCalculatorViewMock->Expects(u"SecondOperand").SetResult(u"0");
    FCalculatorViewMock->Expects(u"Error").SetResult(
        rtl::QueryIntf<IGUIEdit>(FErrorEditMock.get()));

    FCalculatorServiceMock->Expects(u"DoDiv").SetException(
        testkit::ExceptionClass::Of<rtl::EDivByZero>());

    FCalculatorPresenter->DoCalc();
    VerifyMocks();
}

} // namespace calvaro
