#include "testlib/testkit/Checks.h"

#include "rtl/Utf.h"
#include "testlib/testkit/ExceptionClassName.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace calvaro::testkit {

namespace {

int checksExecuted = 0;
// How many raising checks run the procedure they were given: a check that fails inside one is
// reported by it, not by itself.
int raisingChecks = 0;

struct TRaisingCheck {
    TRaisingCheck() noexcept { ++raisingChecks; }
    ~TRaisingCheck() { --raisingChecks; }
    TRaisingCheck(const TRaisingCheck&) = delete;
    TRaisingCheck& operator=(const TRaisingCheck&) = delete;
};

std::string Extended(rtl::Extended value) {
    // 21 significant digits are enough to tell apart any two extended numbers.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

// Records the failure at the check's place and ends the test, as a failed assertion does;
// `more` goes after the values.
[[noreturn]] void Fail(std::u16string_view message, const std::string& expected,
                       const std::string& actual, const std::source_location& where,
                       std::string_view more = {}) {
    const std::string text = rtl::Utf16ToUtf8(message) + "expected: <" + expected + "> but was: <" +
                             actual + ">" + std::string(more);
    const testing::TestPartResult result(testing::TestPartResult::kFatalFailure, where.file_name(),
                                         static_cast<int>(where.line()), text.c_str());
    if (raisingChecks == 0)
        GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), text.c_str(),
                          testing::TestPartResult::kFatalFailure);
    // Reported, or to be reported by the raising check around it: GoogleTest takes this
    // exception as the end of the test, not as an error of its own.
    throw ECheckFailure(result);
}

} // namespace

void CheckEquals(std::int32_t expected, std::int32_t actual, std::u16string_view message,
                 std::source_location where) {
    ++checksExecuted;
    if (expected != actual)
        Fail(message, std::to_string(expected), std::to_string(actual), where);
}

void CheckEquals(rtl::Extended expected, rtl::Extended actual, std::u16string_view message,
                 std::source_location where) {
    ++checksExecuted;
    if (!(expected == actual))
        Fail(message, Extended(expected), Extended(actual), where);
}

void CheckException(const std::function<void()>& procedure, testkit::ExceptionClass expected,
                    std::u16string_view message, std::source_location where) {
    ++checksExecuted;
    std::string raised = "nothing";
    std::string inner;
    try {
        const TRaisingCheck running;
        procedure();
    } catch (const ECheckFailure& e) {
        raised = ECheckFailure::ClassName;
        inner = "\nthe check that failed: " + e.Text();
    } catch (const testing::AssertionException&) {
        throw; // GoogleTest's own assertion, reported already
    } catch (const rtl::Exception& e) {
        if (expected.IsInstance(e))
            return;
        raised = ExceptionClassName(e);
    } catch (const std::exception& e) {
        raised = ExceptionClassName(e);
    }
    Fail(message, rtl::Utf16ToUtf8(expected.Name()), raised, where, inner);
}

int ChecksExecuted() noexcept {
    return checksExecuted;
}

void ResetChecksExecuted() noexcept {
    checksExecuted = 0;
}

} // namespace calvaro::testkit
