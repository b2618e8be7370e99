/*
 * Checks the four mocks from both ends: what a call leaves in a mock's record, and what a
 * programmed expectation makes the call return. Expectations and the record are reached on the
 * concrete mock, while the contract's calls go through a reference that QueryIntf obtains from it.
 * A table covers recording with one call per row; the tests after it cover matching, conversion of
 * results, returned references and contract queries. An expectation has to be programmed before
 * the call it answers.
 */
#include "Test/CalculatorServiceMockU.h"
#include "Test/CalculatorViewMockU.h"
#include "Test/EditIntfMockU.h"
#include "Test/SelectableListIntfMockU.h"
#include "logic/CommonTypes.h"
#include "rtl/Exception.h"
#include "rtl/Supports.h"
#include "rtl/Utf.h"
#include "testlib/mock/MockExceptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace calvaro;

namespace {

// Holds the mocks by value, so they live exactly as long as this struct. A reference from the
// accessors below must not outlive it.
struct Mocks {
    TGUIEditMock edit;
    TGUISelectableListMock list;
    TCalculatorServiceMock service;
    TCalculatorViewMock view;

    rtl::IntfPtr<IGUIEdit> Edit() { return rtl::QueryIntf<IGUIEdit>(&edit); }
    rtl::IntfPtr<IGUISelectableList> List() { return rtl::QueryIntf<IGUISelectableList>(&list); }
    rtl::IntfPtr<ICalculatorService> Service() {
        return rtl::QueryIntf<ICalculatorService>(&service);
    }
    rtl::IntfPtr<ICalculatorView> View() { return rtl::QueryIntf<ICalculatorView>(&view); }
};

// One row of the recording table. The lambdas name their return type because a deduced one would
// be a copy of the mock instead of a reference to the one inside Mocks, whose record the test has
// to read.
struct RecordCase {
    const char* what;
    std::function<mock::TMockCalls&(Mocks&)> call; // makes the call, returns the mock
    // The name alone when the mock passes no arguments to its record; otherwise the arguments
    // follow in parentheses, texts in single quotes and booleans as True or False.
    const char16_t* recorded;
};

const RecordCase kRecordCases[] = {
    {"edit SetText hands over the text",
     [](Mocks& m) -> mock::TMockCalls& {
         m.Edit()->SetText(u"Error: x");
         return m.edit;
     },
     u"SetText('Error: x')"},
    {"edit SetReadOnly hands over the boolean",
     [](Mocks& m) -> mock::TMockCalls& {
         m.Edit()->SetReadOnly(true);
         return m.edit;
     },
     u"SetReadOnly(True)"},
    {"edit SetVisible hands over the boolean",
     [](Mocks& m) -> mock::TMockCalls& {
         m.Edit()->SetVisible(false);
         return m.edit;
     },
     u"SetVisible(False)"},
    {"edit SetTextAsinteger keeps its lower-case i",
     [](Mocks& m) -> mock::TMockCalls& {
         m.Edit()->SetTextAsinteger(-5);
         return m.edit;
     },
     u"SetTextAsinteger(-5)"},
    {"list SetText hands over the text",
     [](Mocks& m) -> mock::TMockCalls& {
         m.List()->SetText(u"Add");
         return m.list;
     },
     u"SetText('Add')"},
    {"list SetValue hands over the text",
     [](Mocks& m) -> mock::TMockCalls& {
         m.List()->SetValue(u"+");
         return m.list;
     },
     u"SetValue('+')"},
    {"list AddPair drops key and value",
     [](Mocks& m) -> mock::TMockCalls& {
         m.List()->AddPair(u"+", u"Add");
         return m.list;
     },
     u"AddPair"},
    {"list Clear",
     [](Mocks& m) -> mock::TMockCalls& {
         m.List()->Clear();
         return m.list;
     },
     u"Clear"},
    {"service DoDiff hands over first, then second",
     [](Mocks& m) -> mock::TMockCalls& {
         // A function needs an answer to return, so one is programmed first; the setters above go
         // without. Unequal operands expose a swapped order, which would read DoDiff(5, 7).
         m.service.Expects(u"DoDiff").SetResult(0);
         m.Service()->DoDiff(7, 5);
         return m.service;
     },
     u"DoDiff(7, 5)"},
    {"service DoDiv hands over floating-point numbers",
     [](Mocks& m) -> mock::TMockCalls& {
         m.service.Expects(u"DoDiv").SetResult(0);
         m.Service()->DoDiv(10, 4);
         return m.service;
     },
     u"DoDiv(10, 4)"},
    {"view SetFirstOperand drops the text",
     [](Mocks& m) -> mock::TMockCalls& {
         m.View()->SetFirstOperand(u"0");
         return m.view;
     },
     u"SetFirstOperand"},
    {"view SetSecondOperand drops the text",
     [](Mocks& m) -> mock::TMockCalls& {
         m.View()->SetSecondOperand(u"0");
         return m.view;
     },
     u"SetSecondOperand"},
    {"view SetCalcResult hands over the text",
     [](Mocks& m) -> mock::TMockCalls& {
         m.View()->SetCalcResult(u"2.50");
         return m.view;
     },
     u"SetCalcResult('2.50')"},
    {"view SetCalcResultReadOnly drops the boolean",
     [](Mocks& m) -> mock::TMockCalls& {
         m.View()->SetCalcResultReadOnly(true);
         return m.view;
     },
     u"SetCalcResultReadOnly"},
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.what;
}

class MockRecording : public testing::TestWithParam<RecordCase> {};

TEST_P(MockRecording, RecordsTheNameAndHandsOverTheArgumentsOfItsTable) {
    Mocks mocks;
    mock::TMockCalls& calls = GetParam().call(mocks);
    // Has to stop the test on failure, as Recorded(0) below needs an entry to exist.
    ASSERT_EQ(calls.RecordedCount(), 1u);
    EXPECT_EQ(rtl::Utf16ToUtf8(calls.Recorded(0).CallText()),
              rtl::Utf16ToUtf8(GetParam().recorded));
}

INSTANTIATE_TEST_SUITE_P(Table, MockRecording, testing::ValuesIn(kRecordCases));

TEST(Mocks, AnExpectationWithArgumentsNeverMatchesACallThatHandsOverNone) {
    Mocks mocks;
    // The programmed argument list holds true, but the mock passes an empty one, so the call goes
    // through without meeting the expectation and the gap shows up in Verify.
    mocks.view.Expects(u"SetCalcResultReadOnly").SetArgs({true});
    mocks.View()->SetCalcResultReadOnly(true);
    EXPECT_THROW(mocks.view.Verify(u"CalculatorView"), mock::EMockVerifyException);
}

TEST(Mocks, AnswerWithTheProgrammedResultsConverted) {
    Mocks mocks;
    mocks.edit.Expects(u"GetText").SetResult(u"abc");
    mocks.edit.Expects(u"GetAsInteger").SetResult(42);
    // 33300 ten-thousandths, that is 3.33. Where long double is wider than double, the exact
    // comparison with 3.33L below holds only if the conversion does not pass through a double.
    mocks.edit.Expects(u"GetTextAsFloat").SetResult(mock::TCurrency::FromScaled(33300));
    mocks.view.Expects(u"FirstOperand").SetResult(u"10");
    mocks.service.Expects(u"DoSum").SetResult(3);
    mocks.service.Expects(u"DoDiv").SetResult(2.5);

    EXPECT_EQ(mocks.Edit()->GetText(), u"abc");
    EXPECT_EQ(mocks.Edit()->GetAsInteger(), 42);
    EXPECT_EQ(mocks.Edit()->GetTextAsFloat(), 3.33L);
    EXPECT_EQ(mocks.View()->FirstOperand(), u"10");
    EXPECT_EQ(mocks.Service()->DoSum(1, 2), 3);
    EXPECT_EQ(mocks.Service()->DoDiv(10, 4), 2.5L);
}

TEST(Mocks, TurnProgrammedReferencesIntoTheContractsThatTheyReturn) {
    Mocks mocks;
    const rtl::IntfPtr<ISSKeyValue> pair = TSSKeyValue::NewPair(u"+", u"Add");
    mocks.list.Expects(u"GetSelected").SetResult(pair);
    mocks.view.Expects(u"GetOperator").SetResult(mocks.List());
    mocks.view.Expects(u"Error").SetResult(mocks.Edit());

    EXPECT_EQ(mocks.List()->GetSelected().get(), pair.get());
    EXPECT_EQ(mocks.View()->GetOperator().get(), mocks.List().get());
    EXPECT_EQ(mocks.View()->Error().get(), mocks.Edit().get());
}

TEST(Mocks, RefuseAProgrammedReferenceThatLacksTheContract) {
    Mocks mocks;
    // Programming the list as the error box is accepted; the mismatch is found when Error()
    // converts the result. The call still counts as recorded, so recording comes before
    // conversion.
    mocks.view.Expects(u"Error").SetResult(mocks.List());
    EXPECT_THROW(mocks.View()->Error(), rtl::EIntfCastError);
    EXPECT_EQ(mocks.view.RecordedCount(), 1u);
}

TEST(Mocks, AnswerForTheirContractAndIInterfaceOnlyAndCountNothing) {
    Mocks mocks;
    EXPECT_TRUE(rtl::Supports<IGUIEdit>(&mocks.edit));
    EXPECT_TRUE(rtl::Supports<rtl::IInterface>(&mocks.edit));
    EXPECT_FALSE(rtl::Supports<IGUISelectableList>(&mocks.edit));
    EXPECT_FALSE(rtl::Supports<IGUIBaseInterface>(&mocks.list));
    EXPECT_FALSE(rtl::Supports<ICalculatorService>(&mocks.view));
    // The -1 in place of a count says that references are not counted, so a release cannot delete
    // a mock that is a plain member.
    EXPECT_EQ(mocks.view._AddRef(), -1);
    EXPECT_EQ(mocks.view._Release(), -1);
    // Dropping every reference leaves the mock alive and usable.
    { rtl::IntfPtr<ICalculatorView> view = mocks.View(); }
    mocks.View()->SetCalcResult(u"x");
    EXPECT_EQ(mocks.view.RecordedCount(), 1u);
}

} // namespace
