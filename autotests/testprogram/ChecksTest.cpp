/*
 * Tests the test library's own checks by running them under a reporter that intercepts their
 * failures, so that a check meant to fail leaves the running test green. RunCheck turns what
 * happened into an Outcome, which the tests compare with what they expect. The table covers single
 * checks, one row to a test; the tests after it cover the count of executed checks and raising
 * checks nested in one another.
 */
#include "testlib/testkit/Checks.h"

#include "rtl/Exception.h"

#include <cmath>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

using calvaro::testkit::CheckEquals;
using calvaro::testkit::CheckException;

namespace {

struct Outcome {
    std::string failure; // empty when the check passed
    // Stays false when the check throws, which is how a failed check ends the procedure around it.
    bool wentOn = false; // whether the code after the check ran
    int reported = 0;    // failures reported
};

// Runs a check with its failure reported here instead of to the running test.
Outcome RunCheck(const std::function<void()>& check) {
    Outcome outcome;
    testing::TestPartResultArray results;
    {
        // The inner block ends the interception before the EXPECT_TRUE below; with the reporter
        // still in place, a failure of that expectation would land in results and go unseen.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        try {
            check();
            // Reached only when the check returns. An exception other than AssertionException is
            // not caught here and leaves RunCheck.
            outcome.wentOn = true;
        } catch (const testing::AssertionException&) { // NOLINT(bugprone-empty-catch): the
            // failure was recorded by the reporter above; the check did not go on
        }
    }
    // Kept apart from the message, which is the first one only: a failure reported twice would
    // show here as 2.
    outcome.reported = results.size();
    if (results.size() > 0) {
        EXPECT_TRUE(results.GetTestPartResult(0).fatally_failed());
        outcome.failure = results.GetTestPartResult(0).message();
    }
    return outcome;
}

struct CheckCase {
    const char* what;
    std::function<void()> check;
    const char* failure; // "" when it passes
};

// GoogleTest finds this through the namespace of CheckCase and prints the row's name; without it a
// failing row would be shown as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.what;
}

// The text "raised" appears in none of the expected failures: a wrong class is reported by the
// class names alone.
void Raise(const calvaro::testkit::ExceptionClass& c) {
    c.Raise(u"raised");
}

// The extended rows expect a long double with a 64-bit mantissa: the neighbour of -0.5 towards
// zero is 2^-65, about 2.7e-20, away, hence -0.499999999999999999973.
const CheckCase kCheckCases[] = {
    {"equal whole numbers", [] { CheckEquals(-10, -10); }, ""},
    {"different whole numbers", [] { CheckEquals(-10, 10); }, "expected: <-10> but was: <10>"},
    {"the message goes first", [] { CheckEquals(1, 2, u"sum: "); },
     "sum: expected: <1> but was: <2>"},
    {"equal extended numbers", [] { CheckEquals(-0.5L, -0.5L); }, ""},
    {"neighbouring extended numbers are told apart",
     [] { CheckEquals(-0.5L, std::nextafter(-0.5L, 0.0L)); },
     "expected: <-0.5> but was: <-0.499999999999999999973>"},
    {"one third to all its digits", [] { CheckEquals(1.0L / 3, 0.0L); },
     "expected: <0.333333333333333333342> but was: <0>"},
    {"the class raised",
     [] {
         CheckException(
             [] { Raise(calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>()); },
             calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>());
     },
     ""},
    {"a class derived from the one expected",
     [] {
         // EZeroDivide satisfies an expected EMathError; the row with Exception raised shows that
         // the match does not work the other way round.
         CheckException(
             [] { Raise(calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>()); },
             calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EMathError>());
     },
     ""},
    {"another class of the family",
     [] {
         CheckException(
             [] { Raise(calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EDivByZero>()); },
             calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>());
     },
     "expected: <EZeroDivide> but was: <EDivByZero>"},
    {"a base class of the one expected",
     [] {
         CheckException(
             [] { Raise(calvaro::testkit::ExceptionClass::Of<calvaro::rtl::Exception>()); },
             calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>());
     },
     "expected: <EZeroDivide> but was: <Exception>"},
    {"an exception outside the family",
     [] {
         // With no class name of the family to report, the message gives the C++ type of what was
         // thrown.
         CheckException([] { throw std::runtime_error("x"); },
                        calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>());
     },
     "expected: <EZeroDivide> but was: <std::runtime_error>"},
    {"nothing raised",
     [] {
         CheckException([] {}, calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>());
     },
     "expected: <EZeroDivide> but was: <nothing>"},
};

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, PassesOrFailsWithItsTextAndEndsTheTestOnFailure) {
    const CheckCase& c = GetParam();
    const Outcome outcome = RunCheck(c.check);
    EXPECT_EQ(outcome.failure, c.failure);
    // An empty expected text means the check passes, so the code after it must run; with any other
    // text it must not.
    EXPECT_EQ(outcome.wentOn, *c.failure == '\0');
}

INSTANTIATE_TEST_SUITE_P(Table, Check, testing::ValuesIn(kCheckCases));

TEST(Checks, EachCountsAsACheckExecuted) {
    // The count outlives a single test, so checks run earlier in the same process would otherwise
    // be added to the three below.
    calvaro::testkit::ResetChecksExecuted();
    RunCheck([] { CheckEquals(1, 1); });
    RunCheck([] { CheckEquals(1, 2); });
    RunCheck([] {
        // Fails because nothing is raised, and still counts: one passed and two failed checks make
        // 3.
        CheckException([] {}, calvaro::testkit::ExceptionClass::Of<calvaro::rtl::Exception>());
    });
    EXPECT_EQ(calvaro::testkit::ChecksExecuted(), 3);
}

// A failed check raises the framework's failure exception, which is another class than the
// one expected: the raising check names both, once, with the inner check's text after.
TEST(Checks, AFailedCheckInsideTheRaisingProcedureIsAnotherClassRaised) {
    const Outcome outcome = RunCheck([] {
        CheckException([] { CheckEquals(0.0L, std::numeric_limits<long double>::infinity()); },
                       calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>(),
                       u"ten by zero: ");
    });
    EXPECT_EQ(outcome.failure, "ten by zero: expected: <EZeroDivide> but was: <ECheckFailure>\n"
                               "the check that failed: expected: <0> but was: <inf>");
    // The inner failure travels only as text within the outer one. Reported on its own as well, it
    // would make this 2.
    EXPECT_EQ(outcome.reported, 1);
    EXPECT_FALSE(outcome.wentOn);

    // A raising check that passes inside another one is no failure.
    const Outcome nested = RunCheck([] {
        CheckException(
            [] {
                // This check catches its EZeroDivide and returns, so the EDivByZero thrown next is
                // the one exception that reaches the outer check.
                CheckException([] { throw calvaro::rtl::EZeroDivide(u"x"); },
                               calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EZeroDivide>());
                throw calvaro::rtl::EDivByZero(u"y");
            },
            calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EDivByZero>());
    });
    EXPECT_EQ(nested.failure, "");
    EXPECT_TRUE(nested.wentOn);
}

} // namespace
