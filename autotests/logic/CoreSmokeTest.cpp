/*
 * Runs one sum through the presenter and an in-memory view: the operand texts must be set before
 * DoCalc reads them.
 */
#include "CalculatorPresenterU.h"
#include "MemoryView.h"

#include <gtest/gtest.h>

using namespace calvaro;

TEST(PresenterSmoke, AddsOneAndTwo) {
    fakes::MemoryView view;
    auto presenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView());
    view.first = u"1";
    view.second = u"2";
    presenter->DoCalc();
    EXPECT_TRUE(view.result == u"3");
    EXPECT_FALSE(view.ErrorBox().Visible());
}
