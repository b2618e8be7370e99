/*
 * Tests the presenter on an in-memory view with the real arithmetic behind it, checking both what
 * the view ends up showing and the order of the calls that led there. RecordingView and
 * RecordingService write to one shared log, so a case can demand that the operator is read before
 * the operands and the result is written before the error box is touched. Building a presenter
 * already calls the view, so the fixture clears the log afterwards. Failures come from bad input
 * or from a view call that is told to throw.
 */
#include "autotests/fakes/MemoryView.h"
#include "autotests/fakes/ScopedDecimalSeparator.h"
#include "logic/CalculatorPresenterU.h"
#include "logic/CalculatorServiceU.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace calvaro;
using Log = std::vector<std::string>;

// An in-memory view that logs the calls it receives and can be told to raise in one of them.
class RecordingView : public fakes::MemoryView {
public:
    // The overrides note the call before they forward it, so a call that raises appears in the log
    // but leaves the base view unchanged.
    std::u16string FirstOperand() override {
        Note("FirstOperand");
        return MemoryView::FirstOperand();
    }
    std::u16string SecondOperand() override {
        Note("SecondOperand");
        return MemoryView::SecondOperand();
    }
    void SetFirstOperand(const std::u16string& text) override {
        Note("SetFirstOperand");
        MemoryView::SetFirstOperand(text);
    }
    void SetSecondOperand(const std::u16string& text) override {
        Note("SetSecondOperand");
        MemoryView::SetSecondOperand(text);
    }
    rtl::IntfPtr<IGUISelectableList> GetOperator() override {
        Note("GetOperator");
        return MemoryView::GetOperator();
    }
    void SetCalcResult(const std::u16string& text) override {
        Note("SetCalcResult");
        MemoryView::SetCalcResult(text);
    }
    void SetCalcResultReadOnly(bool readOnly) override {
        Note("SetCalcResultReadOnly");
        MemoryView::SetCalcResultReadOnly(readOnly);
    }
    rtl::IntfPtr<IGUIEdit> Error() override {
        Note("Error");
        return MemoryView::Error();
    }

    Log log;
    // Holds the name of the call that is to raise, compared by content. Empty, as at the start, it
    // matches no call.
    std::string failAt;
    // Must be set whenever failAt names a call; invoking an empty function would throw
    // std::bad_function_call instead.
    std::function<void()> raise;

private:
    void Note(const char* call) {
        log.emplace_back(call);
        if (failAt == call)
            raise();
    }
};

// The real service, noting each operation and its arguments in the view's log.
class RecordingService : public rtl::TInterfacedObject<ICalculatorService> {
public:
    // Only a reference to the log is kept, so the log must outlive the service.
    explicit RecordingService(Log& log)
        : log_(log) {}

    std::int32_t DoSum(std::int32_t a, std::int32_t b) override {
        Note("DoSum", a, b);
        return real_->DoSum(a, b);
    }
    std::int32_t DoDiff(std::int32_t a, std::int32_t b) override {
        Note("DoDiff", a, b);
        return real_->DoDiff(a, b);
    }
    std::int32_t DoMul(std::int32_t a, std::int32_t b) override {
        Note("DoMul", a, b);
        return real_->DoMul(a, b);
    }
    rtl::Extended DoDiv(rtl::Extended a, rtl::Extended b) override {
        // The casts make the log entry a pair of whole numbers, which suits operands parsed as
        // integers; a fraction would be cut off in the log but not in the division.
        Note("DoDiv", static_cast<long long>(a), static_cast<long long>(b));
        return real_->DoDiv(a, b);
    }

private:
    // Entries look like "DoSum 1 2". long long holds any 32-bit operand, including -2147483648.
    void Note(const char* name, long long a, long long b) {
        log_.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    Log& log_;
    rtl::IntfPtr<ICalculatorService> real_ =
        rtl::MakeIntf<ICalculatorService, TCalculatorService>();
};

class CalculatorPresenter : public testing::Test {
protected:
    void SetUp() override {
        presenter =
            rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView(), service);
        // Drops the calls made by the constructor, so that a test sees only those of its own
        // calculation.
        view.log.clear();
    }

    // Types the operands, picks the operator by its key, and presses the button.
    void Calc(const std::u16string& first, const std::u16string& key,
              const std::u16string& second) {
        // The fields and the list are set directly, without the logged methods. SetValue picks the
        // first pair with this key, so the key must be one the presenter added, or nothing is
        // selected.
        view.first = first;
        view.second = second;
        view.List().SetValue(key);
        view.log.clear();
        presenter->DoCalc();
    }

    // The presenter puts the prefix before the message, so callers pass the bare message.
    void ExpectError(const std::u16string& message) {
        EXPECT_TRUE(view.ErrorBox().Visible());
        EXPECT_EQ(view.ErrorBox().Text(), u"Error: " + message);
    }

    fakes::ScopedDecimalSeparator fullStop{u'.'}; // whatever the machine's locale
    RecordingView view;
    // view must be declared before this member, because the initialiser takes a reference to its
    // log. The pointer keeps the concrete recording type.
    rtl::IntfPtr<RecordingService> service =
        rtl::MakeIntf<RecordingService, RecordingService>(view.log);
    // Declared last and so destroyed first, while the view and the service it was given still
    // exist.
    rtl::IntfPtr<ICalculatorPresenter> presenter;
};

TEST(PresenterConstruction, PreparesTheViewWhateverItShowedBefore) {
    RecordingView view;
    view.first = u"1";
    view.second = u"2";
    view.result = u"earlier";
    view.List().AddPair(u"?", u"Leftover");
    // An old pair is present and selected, so the four pairs expected below also prove that the
    // list was emptied before it was filled.
    view.List().Pick(0);
    view.ErrorBox().SetText(u"old message");

    auto presenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView());

    EXPECT_EQ(view.first, u"0");
    EXPECT_EQ(view.second, u"0");
    const auto& pairs = view.List().Pairs();
    ASSERT_EQ(pairs.size(), 4u);
    const std::u16string keys[] = {u"+", u"-", u"*", u"/"};
    const std::u16string values[] = {u"Add", u"Sub", u"Mul", u"Div"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pairs[i]->GetKey(), keys[i]);
        EXPECT_EQ(pairs[i]->GetValue(), values[i]);
    }
    EXPECT_EQ(view.List().SelectedIndex(), 0) << "Add is chosen";
    EXPECT_TRUE(view.resultReadOnly);
    EXPECT_EQ(view.result, u"earlier") << "nothing is written to the result box";
    EXPECT_TRUE(view.ErrorBox().ReadOnly());
    EXPECT_FALSE(view.ErrorBox().Visible());
    EXPECT_EQ(view.ErrorBox().Text(), u"old message");
    // The whole preparation takes one pass: the operator list and the error box are each fetched
    // once and then used through that one pointer.
    EXPECT_EQ(view.log, (Log{"SetFirstOperand", "SetSecondOperand", "GetOperator",
                             "SetCalcResultReadOnly", "Error"}));
    EXPECT_EQ(view.getOperatorCalls, 1);
    EXPECT_EQ(view.errorCalls, 1);
}

// No service is passed here, so the product 35 can only come from one the presenter provides for
// itself.
TEST(PresenterConstruction, CalculatesWithAServiceOfItsOwn) {
    fakes::MemoryView view;
    auto presenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView());
    view.first = u"7";
    view.second = u"5";
    view.List().SetValue(u"*");
    presenter->DoCalc();
    EXPECT_EQ(view.result, u"35");
}

TEST(PresenterConstruction, LetsAFailureOfThePreparationLeaveTheConstructor) {
    RecordingView view;
    view.failAt = "GetOperator";
    view.raise = [] { throw rtl::Exception(u"no list"); };
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument list.
    EXPECT_THROW((rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView())),
                 rtl::Exception);
}

// Integer results wrap at 32 bits: 2147483647 + 1 gives -2147483648, and 65536 * 65536 is 2^32,
// whose low 32 bits are 0. Hexadecimal operands may start with $, 0x or x. $FFFFFFFF is read as
// -1, so -$FFFFFFFF is 1 and the product with x10 is 16.
TEST_F(CalculatorPresenter, ShowsEachOperationsResultAndHidesTheErrorBox) {
    const struct {
        std::u16string first, key, second, result;
        std::string serviceCall;
    } cases[] = {
        {u"7", u"-", u"5", u"2", "DoDiff 7 5"},
        {u"1", u"-", u"2", u"-1", "DoDiff 1 2"},
        {u"1", u"+", u"2", u"3", "DoSum 1 2"},
        {u"2147483647", u"+", u"1", u"-2147483648", "DoSum 2147483647 1"},
        {u"-6", u"*", u"7", u"-42", "DoMul -6 7"},
        {u"65536", u"*", u"65536", u"0", "DoMul 65536 65536"},
        {u" 12", u"+", u"+12", u"24", "DoSum 12 12"},
        {u"-2147483648", u"-", u"0", u"-2147483648", "DoDiff -2147483648 0"},
        {u"$1F", u"+", u"0x10", u"47", "DoSum 31 16"},
        {u"x10", u"*", u"-$FFFFFFFF", u"16", "DoMul 16 1"},
        {u"10", u"/", u"4", u"2.50", "DoDiv 10 4"},
        {u"1", u"/", u"3", u"0.33", "DoDiv 1 3"},
        {u"2", u"/", u"3", u"0.67", "DoDiv 2 3"},
        {u"1", u"/", u"8", u"0.13", "DoDiv 1 8"},
        {u"-1", u"/", u"8", u"-0.13", "DoDiv -1 8"},
        {u"201", u"/", u"200", u"1.01", "DoDiv 201 200"},
        {u"0", u"/", u"-5", u"0.00", "DoDiv 0 -5"},
        {u"-1", u"/", u"1000", u"0.00", "DoDiv -1 1000"},
        {u"-2147483648", u"/", u"-1", u"2147483648.00", "DoDiv -2147483648 -1"},
        {u"5", u"/", u"1000", u"0.01", "DoDiv 5 1000"},
        {u"2147483647", u"/", u"2", u"1073741824.00", "DoDiv 2147483647 2"},
        {u"2147483647", u"/", u"20", u"107374182.40", "DoDiv 2147483647 20"},
    };
    // Quotients show two decimals, with halves rounded away from zero: 0.125 gives 0.13 and -0.125
    // gives -0.13, while -0.001 gives 0.00 without a sign. Large ones are first held to ten
    // significant digits: 1073741823.5 becomes 1073741824.00, and 107374182.35 becomes
    // 107374182.40.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.first + u" " + c.key + u" " + c.second));
        view.ErrorBox().SetVisible(true); // hidden again by every successful calculation
        Calc(c.first, c.key, c.second);
        EXPECT_EQ(view.result, c.result);
        EXPECT_FALSE(view.ErrorBox().Visible());
        // The error box is touched last, after the result is written, and only to hide it.
        EXPECT_EQ(view.log, (Log{"GetOperator", "FirstOperand", "SecondOperand", c.serviceCall,
                                 "SetCalcResult", "Error"}));
    }
}

TEST_F(CalculatorPresenter, WritesTheQuotientWithTheLocalesSeparator) {
    // The separator changes after the presenter was built, so it must be read at each calculation
    // and not stored at construction.
    rtl::SetDecimalSeparator(u',');
    Calc(u"10", u"/", u"4");
    EXPECT_EQ(view.result, u"2,50");
}

// The expected calls show how far each attempt gets. A bad first operand stops it before the
// second is read, while a zero divisor is found only in the service. A trailing space is refused
// although a leading one is accepted, and 2147483648 is one above the largest operand. -0 is
// parsed as an integer and so reaches the service as plain 0.
TEST_F(CalculatorPresenter, ShowsEachFailureAndKeepsTheEarlierResult) {
    const struct {
        std::u16string first, key, second, message;
        Log calls;
    } cases[] = {
        {u"abc",
         u"+",
         u"5",
         u"''abc'' is not a valid integer value",
         {"GetOperator", "FirstOperand", "Error"}},
        {u"5",
         u"-",
         u"abc",
         u"''abc'' is not a valid integer value",
         {"GetOperator", "FirstOperand", "SecondOperand", "Error"}},
        {u"",
         u"*",
         u"5",
         u"'''' is not a valid integer value",
         {"GetOperator", "FirstOperand", "Error"}},
        {u"12 ",
         u"/",
         u"5",
         u"''12 '' is not a valid integer value",
         {"GetOperator", "FirstOperand", "Error"}},
        {u"--1",
         u"+",
         u"5",
         u"''--1'' is not a valid integer value",
         {"GetOperator", "FirstOperand", "Error"}},
        {u"2147483648",
         u"+",
         u"5",
         u"''2147483648'' is not a valid integer value",
         {"GetOperator", "FirstOperand", "Error"}},
        {u"1",
         u"/",
         u"2147483648",
         u"''2147483648'' is not a valid integer value",
         {"GetOperator", "FirstOperand", "SecondOperand", "Error"}},
        {u"10",
         u"/",
         u"0",
         u"Div by 0",
         {"GetOperator", "FirstOperand", "SecondOperand", "DoDiv 10 0", "Error"}},
        {u"10",
         u"/",
         u"-0",
         u"Div by 0",
         {"GetOperator", "FirstOperand", "SecondOperand", "DoDiv 10 0", "Error"}},
        {u"0",
         u"/",
         u"$0",
         u"Div by 0",
         {"GetOperator", "FirstOperand", "SecondOperand", "DoDiv 0 0", "Error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.first + u" " + c.key + u" " + c.second));
        // The result is set again on each pass, so a write in any one case would be noticed.
        view.result = u"earlier";
        Calc(c.first, c.key, c.second);
        ExpectError(c.message);
        EXPECT_EQ(view.result, u"earlier");
        EXPECT_EQ(view.log, c.calls);
    }
}

TEST_F(CalculatorPresenter, ChoosesByTheFirstCodeUnitOfTheKeyAlone) {
    const struct {
        std::u16string key;
        std::u16string result; // empty: "Not valid operator"
    } cases[] = {
        {u"+x", u"8"},    {u"-+", u"4"}, {u"*/", u"12"}, {u"/*", u"3.00"}, {u"%", u""},
        {u"", u""},       {u"x+", u""},  {u" +", u""},   {u"\uFF0B", u""}, {u"\xD83D\xDE00", u""},
        {u"\u012B", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        view.result = u"earlier";
        view.first = u"6";
        view.second = u"2";
        // Calc would look a pair up by its key. Here the first pair stays selected and its key is
        // replaced, so even an empty or unknown key can reach the presenter.
        view.List().Pick(0);
        view.List().GetSelected()->SetKey(c.key); // the list's own pair
        view.log.clear();
        presenter->DoCalc();
        if (c.result.empty()) {
            ExpectError(u"Not valid operator");
            EXPECT_EQ(view.result, u"earlier");
            // The operator is checked before the operands, so an unknown one is reported whatever
            // the boxes contain.
            EXPECT_EQ(view.log, (Log{"GetOperator", "Error"})) << "no operand is read";
        } else {
            EXPECT_EQ(view.result, c.result);
            EXPECT_FALSE(view.ErrorBox().Visible());
        }
    }
}

// Index -1 clears the selection. Reading the selected pair then raises, and the presenter shows
// that message like any other, before it reads an operand.
TEST_F(CalculatorPresenter, ReportsAListWithoutSelection) {
    view.List().Pick(-1);
    view.log.clear();
    presenter->DoCalc();
    ExpectError(u"Argument out of range");
    EXPECT_EQ(view.log, (Log{"GetOperator", "Error"}));
}

// The texts must arrive unaltered. A division error raised while an operand is read keeps its own
// wording and does not become "Div by 0", and "%s%n" shows that the message is not used as a
// format string.
TEST_F(CalculatorPresenter, ShowsAnyOtherFailureOfTheFamilyWithItsOwnMessage) {
    const struct {
        const char* call;
        std::function<void()> raise;
        std::u16string message;
    } cases[] = {
        {"FirstOperand", [] { throw rtl::EDivByZero(u"Integer divide by zero"); },
         u"Integer divide by zero"},
        {"SecondOperand", [] { throw rtl::Exception(u"%s%n"); }, u"%s%n"},
        {"SetCalcResult", [] { throw rtl::EArgumentOutOfRangeException(); },
         u"Argument out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Each pass names another call, so the failure strikes while reading the first operand,
        // reading the second, or writing the result.
        view.failAt = c.call;
        view.raise = c.raise;
        Calc(u"6", u"+", u"2");
        ExpectError(c.message);
    }
}

TEST_F(CalculatorPresenter, RecoversFromAFailureAndFailsAfterASuccess) {
    Calc(u"1", u"/", u"0");
    ExpectError(u"Div by 0");

    Calc(u"1", u"+", u"2");
    EXPECT_EQ(view.result, u"3");
    EXPECT_FALSE(view.ErrorBox().Visible());
    // The old message stays in the hidden box, so visibility alone tells whether the last
    // calculation failed.
    EXPECT_EQ(view.ErrorBox().Text(), u"Error: Div by 0") << "hidden, not cleared";

    Calc(u"x", u"+", u"2");
    ExpectError(u"''x'' is not a valid integer value");
    // The failed attempt leaves the result of the calculation before it in place.
    EXPECT_EQ(view.result, u"3");
}

TEST_F(CalculatorPresenter, LetsExceptionsOutsideTheFamilyPassThrough) {
    view.result = u"earlier";
    view.failAt = "SecondOperand";
    view.raise = [] { throw std::runtime_error("not ours"); };
    // Only rtl::Exception and its descendants are turned into a message. Other exceptions must
    // reach the caller, with neither the error box nor the result changed.
    EXPECT_THROW(Calc(u"1", u"+", u"2"), std::runtime_error);
    view.raise = [] { throw std::bad_alloc(); };
    EXPECT_THROW(Calc(u"1", u"+", u"2"), std::bad_alloc);

    EXPECT_FALSE(view.ErrorBox().Visible()) << "the handler did not run";
    EXPECT_EQ(view.ErrorBox().Text(), u"");
    EXPECT_EQ(view.result, u"earlier");
}

TEST_F(CalculatorPresenter, LetsAFailureInsideTheHandlerLeave) {
    view.failAt = "Error";
    view.raise = [] { throw rtl::Exception(u"no error box"); };
    EXPECT_THROW(Calc(u"1", u"+", u"2"), rtl::Exception);
    // The first "Error" is the attempt to hide the box after a successful sum. It raises, the
    // handler asks for the box again to show the message, and that second failure leaves DoCalc.
    // By then the result has been written.
    EXPECT_EQ(view.log, (Log{"GetOperator", "FirstOperand", "SecondOperand", "DoSum 1 2",
                             "SetCalcResult", "Error", "Error"}));
}

TEST_F(CalculatorPresenter, SurvivesBadOperandTexts) {
    const std::size_t mebi = std::size_t{1} << 20;
    // The texts are a million digits or letters, lone surrogates, format directives, and a digit
    // followed by a NUL. The last needs an explicit length, because a plain literal would end at
    // the NUL.
    const std::u16string cases[] = {
        std::u16string(mebi, u'7'), std::u16string(mebi, u'x'), u"\xD800", u"1\xDC00", u"%s%n%s%n",
        std::u16string(u"1\0", 2),
    };
    for (const auto& text : cases) {
        // The trace gives only the length, since some of these texts are a mebi of characters
        // long.
        SCOPED_TRACE(text.size());
        Calc(text, u"+", u"1");
        // The message must repeat the operand in full, neither shortened nor stopped at the NUL.
        ExpectError(u"''" + text + u"'' is not a valid integer value");
    }
    // Leading spaces are skipped however many there are, so this operand is 41 and the sum 42.
    Calc(std::u16string(mebi, u' ') + u"41", u"+", u"1");
    EXPECT_EQ(view.result, u"42");
}

} // namespace
