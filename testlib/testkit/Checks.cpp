#include "testlib/testkit/Checks.h"

#include "rtl/Utf.h"
#include "testlib/testkit/ExceptionClassName.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace calvaro::testkit {

namespace {

int checksExecuted = 0;

std::string Extended(rtl::Extended value) {
    // 21 significant digits are enough to tell apart any two extended numbers.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

// Records the failure at the check's place and ends the test, as a failed assertion does.
[[noreturn]] void Fail(std::u16string_view message, const std::string& expected,
                       const std::string& actual, const std::source_location& where) {
    const std::string text =
        rtl::Utf16ToUtf8(message) + "expected: <" + expected + "> but was: <" + actual + ">";
    const testing::TestPartResult result(testing::TestPartResult::kFatalFailure, where.file_name(),
                                         static_cast<int>(where.line()), text.c_str());
    GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), text.c_str(),
                      testing::TestPartResult::kFatalFailure);
    // Already reported: GoogleTest takes this exception as the end of the test, not as an
    // error of its own.
    throw testing::AssertionException(result);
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
    try {
        procedure();
    } catch (const testing::AssertionException&) {
        throw; // a check inside the procedure failed and ends the test
    } catch (const rtl::Exception& e) {
        if (expected.IsInstance(e))
            return;
        raised = ExceptionClassName(e);
    } catch (const std::exception& e) {
        raised = ExceptionClassName(e);
    }
    Fail(message, rtl::Utf16ToUtf8(expected.Name()), raised, where);
}

int ChecksExecuted() noexcept {
    return checksExecuted;
}

void ResetChecksExecuted() noexcept {
    checksExecuted = 0;
}

} // namespace calvaro::testkit
