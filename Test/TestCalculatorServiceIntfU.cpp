/*
 * Checks the service's arithmetic directly, without presenter or mocks. The three whole-number
 * tests walk one shared table, while division has its own in floating point. SetUp asks
 * TTestSubjects for the service before each test and TearDown releases it, so the same tests can
 * run against a replacement.
 */
#include "Test/TestCalculatorServiceIntfU.h"

#include "Test/TestSubjects.h"
#include "rtl/Exception.h"
#include "testlib/testkit/Checks.h"
#include "testlib/testkit/TestMethod.h"

#include <cstdint>

namespace calvaro {

namespace {

using testkit::CheckEquals;

// One pair of operands with the expected answer of each operation: for -10 and 20 these are 10,
// -30 and -200.
struct WholeRow {
    std::int32_t first;
    std::int32_t second;
    std::int32_t sum;
    std::int32_t diff;
    std::int32_t mul;
};

// The first operand is the left one: DoDiff gives first minus second.
constexpr WholeRow kWholeRows[] = {
    {0, 10, 10, -10, 0},      {10, 0, 10, 10, 0},       {-10, 0, -10, -10, 0},
    {-10, 20, 10, -30, -200}, {-10, -20, -30, 10, 200}, {-1, -1, -2, 0, 1},
};

struct DivRow {
    rtl::Extended first;
    rtl::Extended second;
    rtl::Extended quotient; // exactly representable
};

// The quotients avoid rounding: -10 / 20 is -0.5, which binary floating point holds exactly, while
// 10 / 3 would have no exact value to compare with.
constexpr DivRow kDivRows[] = {
    {0, 10, 0},
    {-10, 20, -0.5L},
    {-10, -20, 0.5L},
    {-1, -1, 1},
};

} // namespace

void TestICalculatorService::Register() {
    using testkit::RegisterTestMethod;
    const char* suite = "TestICalculatorService";
    RegisterTestMethod(suite, "TestDoSum", &TestICalculatorService::TestDoSum);
    RegisterTestMethod(suite, "TestDoDiff", &TestICalculatorService::TestDoDiff);
    RegisterTestMethod(suite, "TestDoMul", &TestICalculatorService::TestDoMul);
    RegisterTestMethod(suite, "TestDoDiv", &TestICalculatorService::TestDoDiv);
}

TESTKIT_SET_UP(TestICalculatorService) {
    FCalculatorService = TTestSubjects::MakeService();
}

TESTKIT_TEAR_DOWN(TestICalculatorService) {
    FCalculatorService.reset();
}

TESTKIT_TEST_METHOD(TestICalculatorService, TestDoSum) {
    for (const WholeRow& row : kWholeRows)
        CheckEquals(row.sum, FCalculatorService->DoSum(row.first, row.second));
}

TESTKIT_TEST_METHOD(TestICalculatorService, TestDoDiff) {
    for (const WholeRow& row : kWholeRows)
        CheckEquals(row.diff, FCalculatorService->DoDiff(row.first, row.second));
}

TESTKIT_TEST_METHOD(TestICalculatorService, TestDoMul) {
    for (const WholeRow& row : kWholeRows)
        CheckEquals(row.mul, FCalculatorService->DoMul(row.first, row.second));
}

TESTKIT_TEST_METHOD(TestICalculatorService, TestDoDiv) {
    for (const DivRow& row : kDivRows)
        CheckEquals(row.quotient, FCalculatorService->DoDiv(row.first, row.second));
    // The lambda puts the division off until CheckException runs it; called directly, it would
    // raise before the check had begun.
    testkit::CheckException([this] { DivideTenByZero(); },
                            testkit::ExceptionClass::Of<rtl::EZeroDivide>());
}

void TestICalculatorService::DivideTenByZero() {
    // The division raises before the comparison is made.
    CheckEquals(rtl::Extended{0}, FCalculatorService->DoDiv(10, 0));
}

} // namespace calvaro
