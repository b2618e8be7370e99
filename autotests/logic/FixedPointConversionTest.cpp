#include "rtl/FixedPointText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

using calvaro::rtl::Extended;

// What the calculator writes for a quotient.
std::u16string TwoDecimals(Extended value, char16_t separator = u'.') {
    return calvaro::rtl::FloatToStrFixed(value, 10, 2, separator);
}

struct Quotient {
    std::int32_t first;
    std::int32_t second;
    std::u16string text;
};

const Quotient kQuotients[] = {
    {10, 4, u"2.50"},
    {1, 3, u"0.33"},
    {2, 3, u"0.67"},
    {-2, 3, u"-0.67"},
    {1, 8, u"0.13"},
    {-1, 8, u"-0.13"},
    {201, 200, u"1.01"},
    {0, -5, u"0.00"},
    {-1, 1000, u"0.00"},
    {1, -2147483647, u"0.00"},
    {-2147483647 - 1, -1, u"2147483648.00"},
    {-2147483647 - 1, 1, u"-2147483648.00"},
    {7, 1, u"7.00"},
    // right only when rounding the 18-digit expansion rather than the binary value
    {5, 1000, u"0.01"},
    {-5, 1000, u"-0.01"},
    {1, 200, u"0.01"},
    {2147483647, 20, u"107374182.40"},
    {-2147483647, 20, u"-107374182.40"},
    // ten significant digits at most: nine integer digits keep one decimal, ten keep none
    {2147483647, 2, u"1073741824.00"},
    {1999999999, 2, u"999999999.50"},
    {2147483647, 3, u"715827882.30"},
    {999999999, 10, u"99999999.90"},
    // a carry through every kept digit
    {1999999999, 2000000000, u"1.00"},
    {-1999999999, 2000000000, u"-1.00"},
};

TEST(FixedPointConversion, WritesQuotientsWithTwoDecimals) {
    for (const auto& q : kQuotients) {
        const Extended quotient = static_cast<Extended>(q.first) / q.second;
        EXPECT_EQ(TwoDecimals(quotient), q.text) << q.first << " / " << q.second;
    }
}

TEST(FixedPointConversion, WritesZeroOfEitherSignWithoutMinus) {
    EXPECT_EQ(TwoDecimals(0.0L), u"0.00");
    EXPECT_EQ(TwoDecimals(-0.0L), u"0.00");
    EXPECT_EQ(TwoDecimals(-0.004L), u"0.00");
    EXPECT_EQ(TwoDecimals(-std::numeric_limits<Extended>::denorm_min()), u"0.00");
}

TEST(FixedPointConversion, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(TwoDecimals(2.5L, u','), u"2,50");
    EXPECT_EQ(TwoDecimals(-0.125L, u','), u"-0,13");
    EXPECT_EQ(TwoDecimals(0.0L, u','), u"0,00");
    EXPECT_EQ(TwoDecimals(1234567.0L, u'\u066B'), u"1234567\u066B00");
}

TEST(FixedPointConversion, HonoursOtherPrecisionsAndDecimalCounts) {
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(2.5L, 10, 0, u'.'), u"3");
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(0.4L, 10, 0, u'.'), u"0");
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(123456.0L, 3, 2, u'.'), u"123000.00");
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(999.5L, 3, 2, u'.'), u"1000.00");
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(1.0L / 3, 18, 5, u'.'), u"0.33333");
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(1e20L, 10, 2, u'.'), u"100000000000000000000.00");
    EXPECT_EQ(calvaro::rtl::FloatToStrFixed(999999999999999999.5L, 18, 2, u'.'),
              u"1000000000000000000.00");
}

TEST(FixedPointConversion, NamesValuesThatAreNotFinite) {
    EXPECT_EQ(TwoDecimals(std::numeric_limits<Extended>::infinity()), u"INF");
    EXPECT_EQ(TwoDecimals(-std::numeric_limits<Extended>::infinity()), u"-INF");
    EXPECT_EQ(TwoDecimals(std::numeric_limits<Extended>::quiet_NaN()), u"NAN");
}

// The significant digits glibc's exactly rounded printf gives, and the decimal exponent.
std::string PrintfDigits(Extended value, int& exponent) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    exponent = std::atoi(p + 1);
    return digits;
}

// With 18 significant digits allowed and enough decimals, nothing is dropped after the first
// rounding: the text shows the 18-digit expansion itself, which must match printf's.
void ExpectExactExpansion(Extended value) {
    int exponent = 0;
    const std::string expected = PrintfDigits(value, exponent);
    const int decimals = exponent >= 17 ? 0 : 17 - exponent;
    const std::u16string text = calvaro::rtl::FloatToStrFixed(value, 18, decimals, u'.');

    std::string digits;
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9')
            digits += static_cast<char>(c);
    digits.erase(0, digits.find_first_not_of('0'));
    ASSERT_GE(digits.size(), 18u) << expected;
    EXPECT_EQ(digits.substr(0, 18), expected) << static_cast<double>(value);
    EXPECT_EQ(digits.find_first_not_of('0', 18), std::string::npos);
}

TEST(FixedPointConversion, ExpandsTheExactBinaryValueLikeAnExactPrintf) {
    std::mt19937_64 random(20261221);
    std::uniform_int_distribution<std::int32_t> anyInt;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t divisor = anyInt(random);
        if (divisor != 0)
            ExpectExactExpansion(std::fabs(static_cast<Extended>(anyInt(random)) / divisor));
    }
    // Random significands over the whole exponent range, subnormals included.
    std::uniform_int_distribution<int> anyExponent(std::numeric_limits<Extended>::min_exponent - 64,
                                                   std::numeric_limits<Extended>::max_exponent);
    for (int i = 0; i < 200; ++i) {
        const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
        const Extended value =
            std::ldexp(significand / 18446744073709551616.0L, anyExponent(random));
        if (value != 0 && std::isfinite(value))
            ExpectExactExpansion(value);
    }
    // Every binary exponent around the range that fits in 128-bit fixed point.
    for (int exponent = -140; exponent <= 70; ++exponent) {
        const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63) | 1);
        ExpectExactExpansion(std::ldexp(significand, exponent - 63));
    }
    ExpectExactExpansion(std::numeric_limits<Extended>::max());
    ExpectExactExpansion(std::numeric_limits<Extended>::min());
    ExpectExactExpansion(std::numeric_limits<Extended>::denorm_min());
    ExpectExactExpansion(1.0L / 134217728);      // 19 digits ending in 5: a tie at the 18th
    ExpectExactExpansion(999999999999999999.5L); // a tie that carries into a new digit
}

} // namespace
