/*
 * Checks the call record behind a mock. Expects programs the calls a test wants, AddCall notes
 * each call made and may hand back a result or raise an exception at once, and Verify then
 * compares the two sequences by name, order, number and arguments. Results are looked up by name,
 * whereas verification is strict about order. Verify empties both lists whether it passes or
 * raises, so the counts and recorded calls have to be read before it.
 */
#include "testlib/mock/MockCalls.h"

#include "rtl/Exception.h"
#include "testlib/mock/MockExceptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using calvaro::mock::EMockException;
using calvaro::mock::EMockVerifyException;
using calvaro::mock::TMockCalls;
using calvaro::mock::TVariant;

namespace {

// The message of the verification, or "" when it passed.
std::string VerifyMessage(TMockCalls& calls, std::u16string_view label = u"Mock") {
    // Only the verification error is turned into text; any other exception leaves the helper and
    // fails the test that called it. The record comes in as non-const because verifying empties
    // it.
    try {
        calls.Verify(label);
        return {};
    } catch (const EMockVerifyException& e) {
        return e.what();
    }
}

struct Call {
    std::u16string name;
    std::vector<TVariant> args;
};
struct Expectation {
    std::u16string name;
    // Stands for that many calls in a row: AddPair with 2 is met by two recorded AddPair calls,
    // one after the other.
    int calls;
    // An empty list leaves the arguments unchecked, while a null variant frees just its own
    // position.
    std::vector<TVariant> args;
};
struct VerifyCase {
    // Names the row in failure messages and, through PrintTo, in the listing of parameters.
    const char* what;
    std::vector<Expectation> expected;
    std::vector<Call> recorded;
    // The beginning of the message after "Mock: ", or "" when verification passes.
    const char* reason;
};

// Each row: what is checked, the expected calls, the recorded ones, and how verification ends.
// clang-format off
const VerifyCase kVerifyCases[] = {
    {"the exact sequence passes", {{u"Clear", 1, {}}, {u"AddPair", 2, {}}}, {{u"Clear", {}}, {u"AddPair", {}}, {u"AddPair", {}}}, ""},
    {"nothing expected, nothing called", {}, {}, ""},
    {"a call missing at the end", {{u"Clear", 1, {}}, {u"AddPair", 2, {}}}, {{u"Clear", {}}, {u"AddPair", {}}}, "Number of calls < expectations."},
    {"a call too many at the end", {{u"Clear", 1, {}}}, {{u"Clear", {}}, {u"Clear", {}}}, "Number of calls > expectations."},
    {"a call where none was expected", {}, {{u"DoSum", {1, 2}}}, "Number of calls > expectations."},
    {"every call expected, but in another order", {{u"Clear", 1, {}}, {u"SetValue", 1, {}}}, {{u"SetValue", {u"+"}}, {u"Clear", {}}}, "Unexpected call to SetValue('+')"},
    {"a wrong boolean", {{u"SetVisible", 1, {false}}}, {{u"SetVisible", {true}}}, "Unexpected call to SetVisible(True)"},
    {"arguments compare position by position", {{u"DoDiff", 1, {1, 2}}}, {{u"DoDiff", {2, 1}}}, "Unexpected call to DoDiff(2, 1)"},
    {"a whole number matches the same double", {{u"DoDiv", 1, {10, 3}}}, {{u"DoDiv", {10.0, 3.0}}}, ""},
    {"a null argument accepts any value there", {{u"SetText", 1, {TVariant()}}}, {{u"SetText", {u"Error: Div by 0"}}}, ""},
    {"no expected arguments accept any arguments", {{u"SetText", 1, {}}}, {{u"SetText", {u"anything"}}}, ""},
    {"expected arguments never match a call that hands over none", {{u"AddPair", 1, {u"+"}}}, {{u"AddPair", {}}}, "Unexpected call to AddPair"},
    {"names compare with letter case", {{u"SetTextAsinteger", 1, {}}}, {{u"SetTextAsInteger", {}}}, "Unexpected call to SetTextAsInteger"},
};
// clang-format on

void PrintTo(const VerifyCase& c, std::ostream* out) {
    *out << c.what;
}

class MockVerification : public testing::TestWithParam<VerifyCase> {};

TEST_P(MockVerification, ChecksTheExactSequenceOfCalls) {
    const VerifyCase& c = GetParam();
    TMockCalls calls;
    for (const auto& e : c.expected)
        calls.Expects(e.name, e.calls).SetArgs(e.args);
    // Recording never raises here, even for a call that nothing expects, because no row programs
    // an exception or asks for a result. Mismatches surface only in the verification below.
    for (const auto& r : c.recorded)
        calls.AddCall(r.name).SetArgs(r.args);

    const std::string message = VerifyMessage(calls);
    // A failed verification goes on to list the calls, so only the beginning is compared.
    // Searching backwards from position 0 can match nowhere but at the start, which makes a result
    // of 0 mean the message has this prefix.
    if (*c.reason == '\0')
        EXPECT_EQ(message, "") << c.what;
    else
        EXPECT_EQ(message.rfind(std::string("Mock: ") + c.reason, 0), 0u) << c.what << "\n"
                                                                          << message;
    // Holds for the passing and the failing rows alike.
    EXPECT_EQ(calls.ExpectedCount(), 0u) << c.what;
    EXPECT_EQ(calls.RecordedCount(), 0u) << c.what;
}

// Makes one test of each row, so a failing row does not hide the ones after it.
INSTANTIATE_TEST_SUITE_P(Table, MockVerification, testing::ValuesIn(kVerifyCases));

TEST(MockCalls, FailedVerificationListsTheExpectedAndTheRecordedCalls) {
    TMockCalls calls;
    calls.Expects(u"GetOperator").SetResult(TVariant(u"list"));
    // Five calls are expected and two recorded, yet the report names the second call, since a
    // mismatch in the sequence comes before the shortage. The count is printed only for this
    // entry, as x4, and left out for the single one.
    calls.Expects(u"AddPair", 4);
    calls.AddCall(u"GetOperator");
    calls.AddCall(u"SetCalcResult").SetArgs({u"3"});

    EXPECT_EQ(VerifyMessage(calls, u"CalculatorView"),
              "CalculatorView: Unexpected call to SetCalcResult('3')\n"
              "Expected calls:\n"
              "  GetOperator returns 'list'\n"
              "  AddPair x4\n"
              "Recorded calls:\n"
              "  GetOperator\n"
              "  SetCalcResult('3')");
}

TEST(MockCalls, AfterAFailedVerificationTheMockCanBeProgrammedAfresh) {
    TMockCalls calls;
    calls.Expects(u"Clear");
    EXPECT_NE(VerifyMessage(calls), "");
    // Had the unmet Clear survived the failure, it would still be first in line and this SetValue
    // would be reported as unexpected.
    calls.Expects(u"SetValue");
    calls.AddCall(u"SetValue");
    EXPECT_EQ(VerifyMessage(calls), "");
}

TEST(MockCalls, HandsOutResultsByNameInRegistrationOrder) {
    TMockCalls calls;
    calls.Expects(u"FirstOperand", 2).SetResult(u"1");
    calls.Expects(u"SecondOperand").SetResult(u"2");
    calls.Expects(u"FirstOperand").SetResult(u"3");

    // The second operand is answered although two first operands come before it.
    EXPECT_EQ(calls.AddCall(u"SecondOperand").GetResult().AsText(), u"2");
    // The first registration covers two calls, so FirstOperand yields 1, 1 and then 3 from the
    // later registration. The order of calls differs from the programmed one, which results
    // tolerate but Verify would not.
    EXPECT_EQ(calls.AddCall(u"FirstOperand").GetResult().AsText(), u"1");
    EXPECT_EQ(calls.AddCall(u"FirstOperand").GetResult().AsText(), u"1");
    EXPECT_EQ(calls.AddCall(u"FirstOperand").GetResult().AsText(), u"3");
}

TEST(MockCalls, ACallBeyondTheExpectationsHasNoResult) {
    TMockCalls calls;
    calls.Expects(u"GetText").SetResult(u"12");
    EXPECT_EQ(calls.AddCall(u"GetText").GetResult().AsText(), u"12");

    try {
        // AddCall notes the surplus call and returns; it is asking for the result that raises.
        // That is why the verification below still counts two calls against one expected.
        calls.AddCall(u"GetText").GetResult();
        FAIL() << "a result where none was programmed";
    } catch (const EMockException& e) {
        EXPECT_STREQ(e.what(), "Function 'GetText' was called but no return value has been set.");
    }
    // The call was recorded all the same.
    EXPECT_EQ(VerifyMessage(calls).rfind("Mock: Number of calls > expectations.", 0), 0u);
}

TEST(MockCalls, AnExpectedCallWithoutAResultHasNoResultEither) {
    TMockCalls calls;
    calls.Expects(u"GetText");
    // A call with no result is fine as long as nobody asks for one, as the table of verification
    // cases shows.
    EXPECT_THROW(calls.AddCall(u"GetText").GetResult(), EMockException);
}

TEST(MockCalls, RaisesANewExceptionOfTheClassSetWithAnEmptyMessage) {
    TMockCalls calls;
    calls.Expects(u"DoDiv").SetException(
        calvaro::testkit::ExceptionClass::Of<calvaro::rtl::EDivByZero>());
    try {
        // Raises from AddCall itself, before any result could be asked for, so a mocked method
        // needs no extra step to fail.
        calls.AddCall(u"DoDiv");
        FAIL() << "nothing raised";
    } catch (const calvaro::rtl::EDivByZero& e) {
        EXPECT_EQ(e.Message(), u"");
    }
    // The call is noted before the exception leaves, otherwise the verification below would find
    // it missing. The assertion stops the test here if the list is empty, since the next line
    // reads its first entry.
    ASSERT_EQ(calls.RecordedCount(), 1u);
    EXPECT_EQ(calls.Recorded(0).CallText(), u"DoDiv");
    EXPECT_EQ(VerifyMessage(calls), "");
}

TEST(MockCalls, RefusesExpectationsWithoutANameOrACall) {
    TMockCalls calls;
    EXPECT_THROW(calls.Expects(u""), EMockException);
    EXPECT_THROW(calls.Expects(u"Clear", 0), EMockException);
    EXPECT_THROW(calls.Expects(u"Clear", -1), EMockException);
    // A refused expectation must leave nothing behind, or a later Verify would wait for a call
    // that was never validly programmed. The smallest number accepted is 1, which is also the
    // default.
    EXPECT_EQ(calls.ExpectedCount(), 0u);
}

TEST(MockCalls, VerificationErrorsBelongToTheFamilyThePresenterCatches) {
    TMockCalls calls;
    calls.Expects(u"Clear");
    try {
        calls.Verify(u"Operand");
        FAIL();
    } catch (const calvaro::rtl::Exception& e) {
        // Any handler for rtl::Exception also receives a mock's verification error, so code under
        // test that has one can intercept it.
        EXPECT_TRUE(calvaro::testkit::ExceptionClass::Of<EMockException>().IsInstance(e));
        EXPECT_EQ(e.ClassName(), u"EMockVerifyException");
    }
}

} // namespace
