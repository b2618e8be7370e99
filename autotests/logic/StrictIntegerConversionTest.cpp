#include "rtl/Exception.h"
#include "rtl/IntegerText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Accepted {
    std::u16string text;
    std::int32_t value;
};

const Accepted kAccepted[] = {
    {u"0", 0},
    {u"12", 12},
    {u" 12", 12},
    {u"    -7", -7},
    {u"+12", 12},
    {u"-0", 0},
    {u"2147483647", kMax},
    {u"-2147483648", kMin},
    {u"+2147483647", kMax},
    {u"0000000000000000002147483647", kMax},
    {u"-000000000000000002147483648", kMin},
    // the five hexadecimal prefixes
    {u"$1F", 31},
    {u"$1f", 31},
    {u"x1F", 31},
    {u"X1F", 31},
    {u"0x1F", 31},
    {u"0X1F", 31},
    {u"$0", 0},
    {u"0x0", 0},
    {u"  $A", 10},
    {u"+$10", 16},
    {u"-$1", -1},
    // 32 bits read as two's complement, a minus sign negating with wrap-around
    {u"$7FFFFFFF", kMax},
    {u"$80000000", kMin},
    {u"$FFFFFFFF", -1},
    {u"-$FFFFFFFF", 1},
    {u"-$80000000", kMin},
    {u"-0x7fffffff", -kMax},
    // leading zeros do not count towards the 32 bits
    {u"$00000000000000FFFFFFFF", -1},
    {u"x00000000ff", 255},
};

TEST(StrictIntegerConversion, AcceptsEveryFormTheRulesAllow) {
    for (const auto& c : kAccepted) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(calvaro::rtl::StrToInt(c.text), c.value);
        std::int32_t value = 12345;
        EXPECT_TRUE(calvaro::rtl::TryStrToInt(c.text, value));
        EXPECT_EQ(value, c.value);
    }
}

const std::u16string kRejected[] = {
    u"", u" ", u"   ",
    // a sign or a prefix without digits
    u"+", u"-", u"$", u"x", u"0x", u"-$", u" +0X",
    // blanks in the wrong place, and blanks that are not the space
    u"12 ", u" 12 ", u"1 2", u"- 12", u"$ 1", u"\t12", u"12\n", u"\u00A012",
    std::u16string(u"12\0", 3),
    // more than one sign, or a sign after the prefix
    u"+-12", u"--12", u"++1", u"$-1", u"0x+1",
    // out of range
    u"2147483648", u"-2147483649", u"99999999999999999999", u"$100000000", u"-$100000000",
    u"0x1FFFFFFFF",
    // anything after the number, or digits of another kind
    u"12a", u"1.0", u"1e3", u"0x1G", u"$G", u"0xx1", u"00x1", u"$$1", u"0b101",
    u"\uFF11\uFF12", // full-width digits
    u"\u0661",       // an Arabic-Indic digit
    u"1\u0131",      // a letter whose low byte is the digit 1
    u"\u0124\u0146", // letters whose low bytes are the hexadecimal prefix $F
    u"$\u0141",      // a letter whose low byte is the hexadecimal digit A
    u"\xD83D\xDE00", // a surrogate pair
};

TEST(StrictIntegerConversion, RejectsEveryOtherTextNamingItExactly) {
    for (const auto& text : kRejected) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::int32_t value = 12345;
        EXPECT_FALSE(calvaro::rtl::TryStrToInt(text, value));
        EXPECT_EQ(value, 12345) << "a failed conversion leaves the target alone";
        try {
            calvaro::rtl::StrToInt(text);
            ADD_FAILURE() << "no exception";
        } catch (const calvaro::rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), u"''" + text + u"'' is not a valid integer value");
        }
    }
}

TEST(StrictIntegerConversion, GivesFourApostrophesInARowForAnEmptyText) {
    try {
        calvaro::rtl::StrToInt(u"");
        FAIL() << "no exception";
    } catch (const calvaro::rtl::Exception& e) {
        EXPECT_EQ(e.ClassName(), u"EConvertError");
        EXPECT_EQ(e.Message(), u"'''' is not a valid integer value");
        EXPECT_STREQ(e.what(), "'''' is not a valid integer value");
    }
}

TEST(StrictIntegerConversion, KeepsLeadingSpacesAndFormatCharactersInTheMessage) {
    try {
        calvaro::rtl::StrToInt(u"  %s%n");
        FAIL() << "no exception";
    } catch (const calvaro::rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), u"''  %s%n'' is not a valid integer value");
    }
}

TEST(StrictIntegerConversion, ReadsMegabyteTextsWithoutHarm) {
    const std::size_t mebi = std::size_t{1} << 20;
    EXPECT_EQ(calvaro::rtl::StrToInt(std::u16string(mebi, u' ') + u"5"), 5);
    EXPECT_EQ(calvaro::rtl::StrToInt(u"-" + std::u16string(mebi, u'0') + u"7"), -7);
    EXPECT_EQ(calvaro::rtl::StrToInt(u"$" + std::u16string(mebi, u'0') + u"ff"), 255);

    const std::u16string nines(mebi, u'9');
    try {
        calvaro::rtl::StrToInt(nines);
        FAIL() << "no exception";
    } catch (const calvaro::rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), u"''" + nines + u"'' is not a valid integer value");
    }
}

TEST(IntegerToText, WritesPlainDecimalDigits) {
    const struct {
        std::int32_t value;
        std::u16string text;
    } cases[] = {
        {0, u"0"},
        {5, u"5"},
        {-5, u"-5"},
        {1000000, u"1000000"},
        {kMax, u"2147483647"},
        {kMin, u"-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calvaro::rtl::IntToStr(c.value), c.text);
        EXPECT_EQ(calvaro::rtl::StrToInt(calvaro::rtl::IntToStr(c.value)), c.value) << "reads back";
    }
}

} // namespace
