/*
 * Checks how TryStrToFloat turns text into an Extended, reporting success as a bool and the number
 * through its second argument. The separator it accepts is state outside the call, so each test
 * puts a scoped one in force before parsing. The parameterised tests run their tables under both
 * separators; the plain ones choose their own.
 */
#include "autotests/fakes/ScopedDecimalSeparator.h"
#include "rtl/FloatParsing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using calvaro::fakes::ScopedDecimalSeparator;
using calvaro::rtl::Extended;

// Every case runs with a full stop and again with a comma as separator ('.' in the table
// stands for the separator).
class FloatTextConversion : public testing::TestWithParam<char16_t> {
protected:
    ScopedDecimalSeparator separator{GetParam()};

    // Changes its own copy, so under a comma "1.2.3" becomes "1,2,3"; commas already in a text
    // stay.
    std::u16string Spelled(std::u16string text) const {
        for (auto& c : text)
            if (c == u'.')
                c = GetParam();
        return text;
    }
};

TEST_P(FloatTextConversion, ReadsSignedDecimalsWithAnExponent) {
    const struct {
        std::u16string text;
        Extended value;
    } cases[] = {
        {u"0", 0},
        {u"12", 12},
        {u"  -2.5", -2.5L},
        {u"+.5", 0.5L},
        {u"3.", 3},
        {u"1e3", 1000},
        {u"1.5E-2", 0.015L},
        {u"-7e+0", -7},
        {u"0.1", 0.1L},
        {u"2147483647", 2147483647.0L},
        {u"00012.50", 12.5L},
    };
    for (const auto& c : cases) {
        const std::u16string text = Spelled(c.text);
        SCOPED_TRACE(testing::PrintToString(text));
        // No row expects -1, so a success that never wrote the target would show.
        Extended value = -1;
        ASSERT_TRUE(calvaro::rtl::TryStrToFloat(text, value));
        EXPECT_EQ(value, c.value) << "rounded to nearest in extended precision";
    }
    // -0 equals 0, so only the sign bit proves the minus was kept.
    Extended negativeZero = 1;
    ASSERT_TRUE(calvaro::rtl::TryStrToFloat(u"-0", negativeZero));
    EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));
}

TEST_P(FloatTextConversion, RejectsAnythingElseAndLeavesTheTargetAlone) {
    // The last text ends in U+0131, whose low byte is the digit 1: cutting characters to eight
    // bits would read 11.
    const std::u16string cases[] = {
        u"",    u" ",   u"+",    u"-",   u".",       u"-.",       u"1.2.3",  u"1 ",      u"- 1",
        u"+-1", u"1e",  u"1e+",  u"e5",  u"1e5.5",   u"0x1A",     u"$1F",    u"inf",     u"-INF",
        u"nan", u"abc", u"1,5;", u"\t1", u"1e99999", u"1e-99999", u"\uFF11", u"1\u0131",
    };
    for (const auto& raw : cases) {
        const std::u16string text = Spelled(raw);
        SCOPED_TRACE(testing::PrintToString(text));
        Extended value = 42;
        EXPECT_FALSE(calvaro::rtl::TryStrToFloat(text, value));
        EXPECT_EQ(value, 42);
    }
}

INSTANTIATE_TEST_SUITE_P(FullStopAndComma, FloatTextConversion, testing::Values(u'.', u','),
                         [](const auto& info) {
                             // Test names may not contain punctuation, so the separators are
                             // spelled out.
                             return info.param == u'.' ? "FullStop" : "Comma";
                         });

TEST(FloatText, AcceptsOnlyTheCurrentSeparator) {
    Extended value = 0;
    {
        const ScopedDecimalSeparator comma(u',');
        EXPECT_FALSE(calvaro::rtl::TryStrToFloat(u"2.5", value));
        EXPECT_TRUE(calvaro::rtl::TryStrToFloat(u"2,5", value));
    }
    const ScopedDecimalSeparator fullStop(u'.');
    EXPECT_FALSE(calvaro::rtl::TryStrToFloat(u"2,5", value));
}

TEST(FloatText, ReadsAMegabyteOfDigits) {
    const ScopedDecimalSeparator fullStop(u'.');
    Extended value = 0;
    // The 1 stands at decimal place 1048577, so the exponent brings it back to exactly 1, though
    // that exponent alone is far beyond Extended's range.
    EXPECT_TRUE(calvaro::rtl::TryStrToFloat(
        u"0." + std::u16string(std::size_t{1} << 20, u'0') + u"1e1048577", value));
    EXPECT_EQ(value, 1);
}

} // namespace
