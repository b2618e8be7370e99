/*
 * Pins down the value type behind the mocks' arguments and programmed results: which values count
 * as equal, which conversions succeed or throw, and how a value is written in messages. Equality
 * is a table run in both directions; the rest are direct checks. A currency is a whole number of
 * ten-thousandths, so 10 is FromScaled(100000).
 */
#include "testlib/mock/Variant.h"

#include "rtl/Exception.h"
#include "testlib/mock/MockExceptions.h"

#include <cstdint>
#include <gtest/gtest.h>

using calvaro::mock::TCurrency;
using calvaro::mock::TVariant;

namespace {

struct Comparison {
    const char* what;
    TVariant a;
    TVariant b;
    bool equal;
};

// Numbers of different kinds are compared by value without a tolerance: 10.000000000000002 is the
// next double above 10 and already differs. Currency 3.33 must still equal the double 3.33,
// although no double holds 3.33 exactly. Booleans, texts and null stay apart from numbers.
const Comparison kComparisons[] = {
    {"whole number and the same double", 10, 10.0, true},
    {"whole number and the same currency", 10, TCurrency::FromScaled(100000), true},
    {"double and the same currency", 10.0, TCurrency::FromScaled(100000), true},
    {"currency 3.33 and the double literal 3.33", TCurrency::FromDouble(3.33), 3.33, true},
    {"whole number and a double just above it", 10, 10.000000000000002, false},
    {"whole number and a currency one ten-thousandth above", 10, TCurrency::FromScaled(100001),
     false},
    {"smaller whole numbers widen", static_cast<std::int16_t>(-7), static_cast<std::int8_t>(-7),
     true},
    {"true and true", true, true, true},
    {"true and false", true, false, false},
    {"a boolean is no number", true, 1, false},
    {"texts code unit for code unit", u"Add", u"Add", true},
    {"texts with letter case", u"Add", u"add", false},
    {"a text is no number", u"10", 10, false},
    {"null and null", TVariant(), TVariant(), true},
    {"null is no value", TVariant(), 0, false},
    {"the empty text is not null", u"", TVariant(), false},
};

void PrintTo(const Comparison& c, std::ostream* out) {
    *out << c.what;
}

class VariantComparison : public testing::TestWithParam<Comparison> {};

TEST_P(VariantComparison, ComparesByValueAcrossNumericKinds) {
    const Comparison& c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (swapped)";
}

INSTANTIATE_TEST_SUITE_P(Table, VariantComparison, testing::ValuesIn(kComparisons));

TEST(Variant, ContractReferencesCompareByIdentity) {
    int a = 0, b = 0; // any two distinct addresses
    // The pointers lead to plain ints, not to objects with a contract, so this works only while
    // TVariant neither counts references nor calls through them.
    auto* first = reinterpret_cast<calvaro::rtl::IInterface*>(&a);
    auto* second = reinterpret_cast<calvaro::rtl::IInterface*>(&b);
    EXPECT_TRUE(TVariant(first) == TVariant(first));
    EXPECT_FALSE(TVariant(first) == TVariant(second));
    EXPECT_EQ(TVariant(first).AsInterface(), first);
}

TEST(Variant, ConvertsToTheResultTypesOfTheMocks) {
    EXPECT_EQ(TVariant(u"12").AsText(), u"12");
    EXPECT_EQ(TVariant(-3).AsText(), u"-3");
    EXPECT_EQ(TVariant(-3).AsInteger(), -3);
    EXPECT_EQ(TVariant(20.0).AsInteger(), 20);
    // The dollar sign marks hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_EQ(TVariant(u"$1F").AsInteger(), 31);
    EXPECT_EQ(TVariant(3).AsExtended(), 3.0L);
    // The nearest extended number to 3.33, not the double nearest to it.
    EXPECT_EQ(TVariant(TCurrency::FromDouble(3.33)).AsExtended(), 333.0L / 100.0L);
}

TEST(Variant, RefusesConversionsThatLoseOrInventAValue) {
    // 2.5 has a fraction, and 1e10 exceeds the 32-bit maximum of 2147483647. A text that does not
    // parse raises EConvertError instead of the cast error.
    EXPECT_THROW(TVariant(2.5).AsInteger(), calvaro::mock::EVariantTypeCastError);
    EXPECT_THROW(TVariant(1e10).AsInteger(), calvaro::mock::EVariantTypeCastError);
    EXPECT_THROW(TVariant(true).AsExtended(), calvaro::mock::EVariantTypeCastError);
    EXPECT_THROW(TVariant(1.5).AsText(), calvaro::mock::EVariantTypeCastError);
    EXPECT_THROW(TVariant(u"abc").AsInteger(), calvaro::rtl::EConvertError);
    EXPECT_THROW(TVariant(7).AsInterface(), calvaro::mock::EVariantTypeCastError);
}

TEST(Variant, WritesValuesForMessages) {
    EXPECT_EQ(TVariant().ToString(), u"Null");
    EXPECT_EQ(TVariant(u"Error: ").ToString(), u"'Error: '");
    EXPECT_EQ(TVariant(false).ToString(), u"False");
    EXPECT_EQ(TVariant(-1).ToString(), u"-1");
    EXPECT_EQ(TVariant(10.0).ToString(), u"10");
    EXPECT_EQ(TVariant(TCurrency::FromDouble(3.33)).ToString(), u"3.33");
    // The whole part is 0 here, so the sign has to come from the scaled value.
    EXPECT_EQ(TVariant(TCurrency::FromScaled(-5000)).ToString(), u"-0.5");
    // INT64_MIN has no positive counterpart in 64 bits, so writing the sign and then negating the
    // value would overflow.
    EXPECT_EQ(TVariant(TCurrency::FromScaled(INT64_MIN)).ToString(), u"-922337203685477.5808");
}

} // namespace
