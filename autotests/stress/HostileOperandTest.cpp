// Operand texts that a user can paste: a megabyte long, with control characters, unpaired
// surrogates, direction marks, and look-alikes of digits, signs and blanks.
#include "autotests/fakes/ErrorMessages.h"
#include "autotests/fakes/MemoryView.h"
#include "autotests/fakes/ScopedDecimalSeparator.h"
#include "logic/CalculatorPresenterU.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using calvaro::fakes::MemoryView;
using calvaro::fakes::NotAnInteger;
using calvaro::fakes::ScopedDecimalSeparator;

// 1,048,576 code units, which take two megabytes as char16_t.
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

std::u16string Repeat(char16_t c, std::size_t n) {
    return std::u16string(n, c);
}

// One calculation with its expected outcome: either result or error is filled, and the other stays
// empty.
struct HostileCase {
    const char* name;
    char16_t op;
    std::u16string first;
    std::u16string second;
    std::u16string result; // empty: the calculation fails
    std::u16string error;
};

// The texts are too long to print; the name says what each one is.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts the bad text in the first operand of a sum with 1. The message is built before first is
// moved from, because it quotes the whole text.
HostileCase Fails(const char* name, std::u16string first) {
    std::u16string error = NotAnInteger(first);
    return {name, u'+', std::move(first), u"1", u"", std::move(error)};
}

// Leading spaces, leading zeros and a dollar sign for hexadecimal are accepted: a padded $FF is
// 255, and 255 / 2 gives 127.50. Some literals are split because an escape would swallow the
// digits after it: \x1B12 is a single code unit, and \0 followed by 2 reads as octal 2. The NUL
// text also needs its length of 3, or it would end at the NUL. The low-byte rows catch a parser
// that narrows to 8 bits: 0x0131 would become 0x31, the digit 1.
const HostileCase kCases[] = {
    // a megabyte pasted in
    {"MegabyteOfDigits", u'+', Repeat(u'7', kMegabyte), u"1", u"",
     NotAnInteger(Repeat(u'7', kMegabyte))},
    {"MegabyteInTheSecondOperand", u'-', u"1", Repeat(u'9', kMegabyte), u"",
     NotAnInteger(Repeat(u'9', kMegabyte))},
    {"MegabyteOfSpacesBeforeANumber", u'+', Repeat(u' ', kMegabyte) + u"12", u"30", u"42", u""},
    {"MegabyteOfLeadingZeros", u'*', u"-" + Repeat(u'0', kMegabyte) + u"7", u"2", u"-14", u""},
    {"MegabyteOfZerosAfterAHexPrefix", u'/', u"$" + Repeat(u'0', kMegabyte) + u"FF", u"2",
     u"127.50", u""},
    {"MegabyteOfSpacesAlone", u'+', Repeat(u' ', kMegabyte), u"1", u"",
     NotAnInteger(Repeat(u' ', kMegabyte))},
    // control characters
    Fails("NulInside", std::u16string(u"1\0"
                                      u"2",
                                      3)),
    Fails("TabBefore", u"\t12"),
    Fails("LineFeedAfter", u"12\n"),
    Fails("CarriageReturnAfter", u"12\r"),
    Fails("EscapeBefore", u"\x1B"
                          u"12"),
    Fails("DeleteAfter", u"12\x7F"),
    // surrogates
    Fails("LoneHighSurrogateBefore", std::u16string(1, char16_t{0xD800}) + u"12"),
    Fails("LoneLowSurrogateAfter", u"12" + std::u16string(1, char16_t{0xDC00})),
    Fails("ReversedPair", std::u16string{char16_t{0xDC00}, char16_t{0xD800}, u'1'}),
    Fails("PairedSurrogatesAfter", u"12\U0001F600"),
    Fails("MathematicalBoldDigit", u"\U0001D7CF"),
    // direction marks
    Fails("RightToLeftMarkBefore", u"\u200F"
                                   u"12"),
    Fails("RightToLeftOverrideInside", u"1\u202E"
                                       u"2"),
    Fails("LeftToRightMarkAfterAHexNumber", u"$1F\u200E"),
    Fails("ArabicLetterMarkBeforeTheSign", u"\u061C-1"),
    // look-alikes, and code units whose low byte is an accepted character
    Fails("FullwidthDigits", u"\uFF11\uFF12"),
    Fails("ArabicIndicDigits", u"\u0661\u0662"),
    Fails("LowByteIsADigit", u"\u0131"
                             u"2"),
    Fails("LowByteIsASpace", u"\u0120"
                             u"12"),
    Fails("LowByteIsADollar", u"\u0124"
                              u"1F"),
    Fails("NoBreakSpaceBefore", u"\u00A0"
                                u"12"),
    Fails("MinusSign", u"\u2212"
                       u"1"),
    Fails("ByteOrderMarkBefore", u"\uFEFF"
                                 u"12"),
};

// The members are built in this order and destroyed in reverse: the view exists before the
// presenter receives it and is still there when the presenter goes.
class PresenterWithHostileOperand : public testing::TestWithParam<HostileCase> {
protected:
    // Results such as 127.50 contain a decimal separator, so it is fixed here to match the table.
    ScopedDecimalSeparator fullStop{u'.'};
    MemoryView view;
    calvaro::rtl::IntfPtr<calvaro::ICalculatorPresenter> presenter =
        calvaro::rtl::MakeIntf<calvaro::ICalculatorPresenter, calvaro::TCalculatorPresenter>(
            view.AsView());
};

TEST_P(PresenterWithHostileOperand, ShowsTheRightResultOrMessage) {
    const HostileCase& c = GetParam();
    // A marker standing for a previous calculation: a failing one must leave it in place, a
    // successful one must replace it.
    view.result = u"earlier";
    view.List().SetValue(std::u16string(1, c.op));
    view.first = c.first;
    view.second = c.second;

    presenter->DoCalc();

    // An empty expected result selects the failure branch, so a row that should succeed must have
    // a non-empty result.
    if (c.result.empty()) {
        EXPECT_TRUE(view.ErrorBox().Visible());
        // Compared code unit for code unit; printed only by length when it differs.
        EXPECT_TRUE(view.ErrorBox().Text() == c.error)
            << "error text of " << view.ErrorBox().Text().size() << " code units, expected "
            << c.error.size();
        EXPECT_EQ(view.result, u"earlier");
    } else {
        EXPECT_FALSE(view.ErrorBox().Visible());
        EXPECT_TRUE(view.result == c.result);
    }
    // The operands are read, never changed.
    EXPECT_TRUE(view.first == c.first);
    EXPECT_TRUE(view.second == c.second);
}

INSTANTIATE_TEST_SUITE_P(Texts, PresenterWithHostileOperand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             // Becomes part of the test's name, so the names in the table must be
                             // unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

} // namespace
