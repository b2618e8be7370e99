// The calculator window of every view, driven as a user drives it and read as the screen shows
// it: the same tests for each view, through its WindowUnderTest. Here the window as designed and
// as its presenter drives it; its own rules for the user are in CalculatorWindowRulesTest.cpp.
#include "autotests/window/CalculatorWindowTest.h"

#include "autotests/window/DesignedControls.h"

#include <iterator>
#include <string>
#include <vector>

namespace calvaro::window {

void CalculatorWindowTest::SetUp() {
    window = GetParam()->make();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShown());
}

void CalculatorWindowTest::TearDown() {
    window.reset();
}

namespace {

using Texts = std::vector<std::u16string>;

TEST_P(CalculatorWindowTest, IsPreparedByThePresenterAtStart) {
    EXPECT_EQ(window->Text(Control::EditFirstOp), u"0");
    EXPECT_EQ(window->Text(Control::EditSecondOp), u"0");
    EXPECT_EQ(window->Items(Control::ComboOperators), (Texts{u"Add", u"Sub", u"Mul", u"Div"}));
    EXPECT_EQ(window->ChosenItem(Control::ComboOperators), 0);
    EXPECT_EQ(window->Text(Control::ComboOperators), u"Add");
    EXPECT_EQ(window->Text(Control::EditResult), u"");
    EXPECT_TRUE(window->IsReadOnly(Control::EditResult));
    EXPECT_TRUE(window->IsReadOnly(Control::EditError));
    EXPECT_FALSE(window->IsVisible(Control::EditError));
    // The first in the tab order has the focus.
    EXPECT_EQ(window->Focused(), Control::EditFirstOp);
}

TEST_P(CalculatorWindowTest, LooksAsDesigned) {
    EXPECT_EQ(window->Title(), u"Passive View - Sample 01");
    EXPECT_EQ(window->ClientSize(), (Size{342, 95}));
    EXPECT_FALSE(window->IsResizable());
    EXPECT_FALSE(window->HasMaximizeButton());
    EXPECT_TRUE(window->HasMinimizeButton());
    for (const auto& c : kDesignedControls) {
        const bool bold = c.control == Control::EditError;
        EXPECT_EQ(window->FontOf(c.control), (Font{u"Tahoma", 11, bold})) << c.control;
    }
}

TEST_P(CalculatorWindowTest, PlacesEveryControlAsDesigned) {
    // A control moved, resized, renamed or swapped for another kind in the window's
    // description fails its row.
    EXPECT_EQ(window->ControlCount(), static_cast<int>(std::size(kDesignedControls)));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(NameOf(c.control));
        const char* designedClass = c.*(GetParam()->designedClass);
        EXPECT_TRUE(window->IsA(c.control, designedClass))
            << window->ClassName(c.control) << " is no " << designedClass;
        EXPECT_EQ(window->Geometry(c.control), c.geometry);
        EXPECT_EQ(window->IsVisible(c.control), c.visible);
        if (c.caption) {
            EXPECT_EQ(Utf8(window->Text(c.control)), c.caption);
        }
    }
}

TEST_P(CalculatorWindowTest, GivesTheOperatorItemsTheirDesignedHeight) {
    EXPECT_EQ(window->DropDownItemHeights(Control::ComboOperators), std::vector<int>(4, 13));
    // The closed box keeps the height of its geometry.
    EXPECT_EQ(window->Geometry(Control::ComboOperators).height, 21);
}

struct Calculation {
    const char16_t* first;
    int op; // Add, Sub, Mul, Div
    const char16_t* second;
    const char16_t* result; // the result box afterwards
    const char16_t* error;  // the error box's text when it is shown, nullptr when hidden
};

TEST_P(CalculatorWindowTest, CalculatesOnEveryClick) {
    // clang-format off
    const Calculation cases[] = {
        {u"1",   0, u"2",   u"3",    nullptr},
        {u"7",   1, u"5",   u"2",    nullptr},
        {u"-6",  2, u"7",   u"-42",  nullptr},
        {u"10",  3, u"4",   u"2.50", nullptr},
        {u"10",  3, u"0",   u"2.50", u"Error: Div by 0"},
        {u"abc", 0, u"1",   u"2.50", u"Error: ''abc'' is not a valid integer value"},
        {u" 12", 0, u"$1F", u"43",   nullptr},
    };
    // clang-format on
    int calculations = window->Calculations();
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(std::u16string(c.first) + u" " + c.second) + " op " +
                     std::to_string(c.op));
        window->Type(Control::EditFirstOp, c.first);
        window->Type(Control::EditSecondOp, c.second);
        window->Choose(Control::ComboOperators, c.op);
        window->Click(Control::Button1);
        EXPECT_EQ(window->Calculations(), ++calculations) << "one calculation per click";
        EXPECT_EQ(window->Text(Control::EditResult), c.result);
        EXPECT_EQ(window->IsVisible(Control::EditError), c.error != nullptr);
        if (c.error) {
            EXPECT_EQ(window->Text(Control::EditError), c.error);
        }
    }
}

TEST_P(CalculatorWindowTest, HandsOutTheSameAdaptersOverItsControls) {
    ICalculatorView& view = window->View();
    EXPECT_EQ(view.GetOperator().get(), view.GetOperator().get());
    EXPECT_EQ(view.Error().get(), view.Error().get());

    window->Choose(Control::ComboOperators, 3);
    EXPECT_EQ(view.GetOperator()->GetText(), u"Div");
    view.Error()->SetText(u"through the adapter");
    EXPECT_EQ(window->Text(Control::EditError), u"through the adapter");
    view.GetOperator()->SetText(u"Mul");
    EXPECT_EQ(window->Text(Control::ComboOperators), u"Mul");
    EXPECT_EQ(window->ChosenItem(Control::ComboOperators), 2);
}

TEST_P(CalculatorWindowTest, ReadsAndWritesTheOperandsExactly) {
    ICalculatorView& view = window->View();
    window->Type(Control::EditFirstOp, u" 1a ");
    EXPECT_EQ(view.FirstOperand(), u" 1a ");
    window->Type(Control::EditFirstOp, u"");
    EXPECT_EQ(view.FirstOperand(), u"");

    view.SetFirstOperand(u"");
    EXPECT_EQ(window->Text(Control::EditFirstOp), u"");
    view.SetSecondOperand(u"\u00bd x");
    EXPECT_EQ(view.SecondOperand(), u"\u00bd x");
    EXPECT_EQ(window->Text(Control::EditSecondOp), u"\u00bd x");

    // A character written as two code units stays whole.
    for (const char16_t* text : {u" 12 x", u"", u"-0", u"\u00e9\U0001F600"}) {
        SCOPED_TRACE(Utf8(text));
        view.SetFirstOperand(text);
        view.SetSecondOperand(text);
        EXPECT_EQ(view.FirstOperand(), text);
        EXPECT_EQ(view.SecondOperand(), text);
    }
}

TEST_P(CalculatorWindowTest, ResultBoxIsReadOnlyForTheUserOnly) {
    ICalculatorView& view = window->View();
    view.SetCalcResultReadOnly(true);
    window->Type(Control::EditResult, u"9");
    EXPECT_EQ(window->Text(Control::EditResult), u"");
    view.SetCalcResult(u"42");
    EXPECT_EQ(window->Text(Control::EditResult), u"42");

    view.SetCalcResultReadOnly(false);
    EXPECT_FALSE(window->IsReadOnly(Control::EditResult));
    window->Type(Control::EditResult, u"9");
    EXPECT_EQ(window->Text(Control::EditResult), u"9");

    // The text stays as the box becomes read-only again.
    view.SetCalcResultReadOnly(true);
    EXPECT_TRUE(window->IsReadOnly(Control::EditResult));
    EXPECT_EQ(window->Text(Control::EditResult), u"9");
}

TEST_P(CalculatorWindowTest, CountsNoReferences) {
    ICalculatorView& view = window->View();
    {
        rtl::IntfPtr<ICalculatorView> first(&view);
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
        const rtl::IntfPtr<ICalculatorView> second = first;
        EXPECT_TRUE(second);
        EXPECT_EQ(view._AddRef(), -1);
        EXPECT_EQ(view._Release(), -1);
    }
    // More releases than references.
    EXPECT_EQ(view._Release(), -1);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->Text(Control::EditFirstOp), u"0");
}

TEST_P(CalculatorWindowTest, ShowsAFailureThatEscapesTheClickAndGoesOn) {
    window->FailCalculationsWith("out of operators");

    // Pressed with Enter, the native button's own procedure is on the way. First: a window
    // left for a message box may not be active again at once.
    window->Focus(Control::Button1, FocusWay::Program);
    ASSERT_EQ(window->Focused(), Control::Button1);
    EXPECT_EQ(window->AnswerMessageBoxesWhile([&] { window->PressKey(Key::Return); }),
              Texts{u"out of operators"});
    const Texts shown = window->AnswerMessageBoxesWhile([&] { window->Click(Control::Button1); });

    EXPECT_EQ(shown, Texts{u"out of operators"});
    EXPECT_TRUE(window->IsShown());
    window->FailCalculationsWith(nullptr);
    window->Click(Control::Button1);
    EXPECT_EQ(window->Text(Control::EditResult), u"0");
}

} // namespace

} // namespace calvaro::window
