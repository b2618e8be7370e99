/*
 * Calls the calculator's four operations through ICalculatorService, with no presenter or view.
 * Sums, differences and products take 32-bit integers and must wrap on overflow; division works on
 * Extended and must match without tolerance. The fixture makes a new service for each test, so no
 * state carries over. The last two tests cover a zero divisor, which raises instead of returning a
 * value.
 */
#include "logic/CalculatorServiceU.h"
#include "rtl/Exception.h"
#include "rtl/IntfPtr.h"
#include "testlib/testkit/ExceptionClass.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

using calvaro::ICalculatorService;
using calvaro::TCalculatorService;
using calvaro::rtl::Extended;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class CalculatorService : public testing::Test {
protected:
    calvaro::rtl::IntfPtr<ICalculatorService> service =
        calvaro::rtl::MakeIntf<ICalculatorService, TCalculatorService>();
};

TEST_F(CalculatorService, ComputesWholeNumbersWithTheFirstOperandOnTheLeft) {
    const struct {
        std::int32_t first, second, sum, diff, mul;
    } rows[] = {
        {0, 10, 10, -10, 0},      {10, 0, 10, 10, 0},       {-10, 0, -10, -10, 0},
        {-10, 20, 10, -30, -200}, {-10, -20, -30, 10, 200}, {-1, -1, -2, 0, 1},
        {7, 5, 12, 2, 35},        {1, 2, 3, -1, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.first << ", " << r.second);
        EXPECT_EQ(service->DoSum(r.first, r.second), r.sum);
        EXPECT_EQ(service->DoDiff(r.first, r.second), r.diff);
        EXPECT_EQ(service->DoMul(r.first, r.second), r.mul);
    }
}

TEST_F(CalculatorService, WrapsAroundIn32BitsInsteadOfFailing) {
    EXPECT_EQ(service->DoSum(kMax, 1), kMin);
    EXPECT_EQ(service->DoSum(kMin, -1), kMax);
    EXPECT_EQ(service->DoSum(kMin, kMin), 0);
    EXPECT_EQ(service->DoDiff(kMin, 1), kMax);
    // The true result 2147483648 is one above kMax, so negating kMin gives kMin again.
    EXPECT_EQ(service->DoDiff(0, kMin), kMin);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(service->DoMul(65536, 65536), 0);
    EXPECT_EQ(service->DoMul(kMin, -1), kMin);
    // 2^32 - 2 keeps the low bits 0xFFFFFFFE, which read as -2.
    EXPECT_EQ(service->DoMul(kMax, 2), -2);
    EXPECT_EQ(service->DoMul(kMax, kMax), 1);
}

TEST_F(CalculatorService, DividesInExtendedPrecisionExactly) {
    // The quotients are exact binary fractions, such as 10 / 4 = 2.5, so plain equality is enough.
    const struct {
        Extended first, second, quotient;
    } rows[] = {
        {0, 10, 0}, {-10, 20, -0.5L}, {-10, -20, 0.5L}, {-1, -1, 1}, {10, 4, 2.5L}, {0, 5, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(service->DoDiv(r.first, r.second), r.quotient) << r.first << " / " << r.second;

    // The nearest extended number to a third, not a rounded or double-precision value.
    EXPECT_EQ(service->DoDiv(1, 3), 1.0L / 3.0L);
    // This holds only while Extended is wider than double; with equal widths both quotients would
    // be the same number.
    EXPECT_NE(service->DoDiv(1, 3), static_cast<Extended>(1.0 / 3.0));
    // Divisors other than zero are divided by, however small.
    EXPECT_EQ(service->DoDiv(1, std::numeric_limits<Extended>::denorm_min()),
              std::numeric_limits<Extended>::infinity());
}

TEST_F(CalculatorService, RefusesToDivideByEitherZero) {
    // The two zeros compare equal, so the trace needs signbit to tell which one failed.
    for (const Extended zero : {0.0L, -0.0L}) {
        SCOPED_TRACE(std::signbit(zero) ? "-0" : "+0");
        try {
            service->DoDiv(10, zero);
            FAIL() << "no exception";
        } catch (const calvaro::rtl::EZeroDivide& e) {
            EXPECT_EQ(e.Message(), u"Div by 0");
            EXPECT_EQ(e.ClassName(), u"EZeroDivide");
        }
    }
    // The dividend is not looked at.
    EXPECT_THROW(service->DoDiv(std::numeric_limits<Extended>::quiet_NaN(), 0),
                 calvaro::rtl::EZeroDivide);
}

TEST_F(CalculatorService, RaisesAZeroDivideThatTheMathFamilyCatches) {
    EXPECT_THROW(service->DoDiv(1, 0), calvaro::rtl::EMathError);
    EXPECT_THROW(service->DoDiv(1, 0), calvaro::rtl::EExternal);
    EXPECT_THROW(service->DoDiv(1, 0), calvaro::rtl::Exception);
    // Catching by the base class leaves the check to the class of the raised object, not to the
    // choice of handler.
    try {
        service->DoDiv(1, 0);
    } catch (const calvaro::rtl::Exception& e) {
        EXPECT_FALSE(calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EDivByZero>().IsInstance(e))
            << "whole-number division by zero is another class";
    }
}

} // namespace
