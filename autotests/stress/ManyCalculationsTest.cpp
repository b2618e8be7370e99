// A thousand calculations in a row, successes and failures mixed: each shows the right
// result or message, and the memory in use does not grow across them.
#include "autotests/fakes/ErrorMessages.h"
#include "autotests/fakes/MemoryView.h"
#include "autotests/fakes/ScopedDecimalSeparator.h"
#include "autotests/stress/LiveAllocations.h"
#include "logic/CalculatorPresenterU.h"

#include <gtest/gtest.h>

namespace {

using calvaro::fakes::MemoryView;
using calvaro::fakes::NotAnInteger;
using calvaro::fakes::ScopedDecimalSeparator;
using calvaro::stress::CurrentLiveAllocations;
using calvaro::stress::LiveAllocations;

const std::u16string kMegabyteOfDigits(std::size_t{1} << 20, u'8');

struct Step {
    const char16_t* op; // the key picked; nullptr picks nothing
    std::u16string first;
    std::u16string second;
    std::u16string result; // empty: the step fails
    std::u16string error;
};

const Step kSteps[] = {
    {u"+", u"2147483647", u"1", u"-2147483648", u""},
    {u"/", u"10", u"0", u"", u"Error: Div by 0"},
    {u"-", u"7", u"5", u"2", u""},
    {u"+", u"abc", u"1", u"", u"Error: ''abc'' is not a valid integer value"},
    {u"/", u"-2147483648", u"-1", u"2147483648.00", u""},
    {nullptr, u"1", u"1", u"", u"Error: Argument out of range"},
    {u"*", u"65536", u"65536", u"0", u""},
    {u"+", kMegabyteOfDigits, u"1", u"", NotAnInteger(kMegabyteOfDigits)},
    {u"/", u"1", u"3", u"0.33", u""},
    {u"-", u" $1F", u"-x10", u"47", u""},
    {u"*", u"2", u"12 ", u"", u"Error: ''12 '' is not a valid integer value"},
    {u"/", u"201", u"200", u"1.01", u""},
};

class ThousandCalculations : public testing::Test {
protected:
    // Runs the steps in turn, `count` calculations in all; true when each was right.
    bool Run(int count) {
        for (int i = 0; i < count; ++i) {
            const Step& step = kSteps[static_cast<std::size_t>(i) % std::size(kSteps)];
            if (step.op)
                view.List().SetValue(step.op);
            else
                view.List().Pick(-1);
            view.first = step.first;
            view.second = step.second;
            const std::u16string resultBefore = view.result;

            presenter->DoCalc();

            const bool right = step.result.empty()
                                   ? view.ErrorBox().Visible() &&
                                         view.ErrorBox().Text() == step.error &&
                                         view.result == resultBefore
                                   : !view.ErrorBox().Visible() && view.result == step.result;
            if (!right) {
                ADD_FAILURE() << "calculation " << i << " (step " << i % std::size(kSteps)
                              << ") went wrong";
                return false;
            }
        }
        return true;
    }

    ScopedDecimalSeparator fullStop{u'.'};
    MemoryView view;
    calvaro::rtl::IntfPtr<calvaro::ICalculatorPresenter> presenter =
        calvaro::rtl::MakeIntf<calvaro::ICalculatorPresenter, calvaro::TCalculatorPresenter>(
            view.AsView());
};

TEST_F(ThousandCalculations, EachShowsTheRightResultOrMessage) {
    EXPECT_TRUE(Run(1000));
}

TEST_F(ThousandCalculations, LeaveNoMoreMemoryInUseThanOneRound) {
    // One round first, so that every text in the view has had its largest size once.
    ASSERT_TRUE(Run(static_cast<int>(std::size(kSteps))));
    const LiveAllocations before = CurrentLiveAllocations();
    ASSERT_GT(before.blocks, 0) << "operator new is not the counting one";

    ASSERT_TRUE(Run(1000 - 1000 % static_cast<int>(std::size(kSteps))));

    const LiveAllocations after = CurrentLiveAllocations();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.bytes, before.bytes);
}

} // namespace
