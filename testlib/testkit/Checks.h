#pragma once

#include "rtl/Exception.h"
#include "rtl/Extended.h"
#include "testlib/testkit/ExceptionClass.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <source_location>
#include <string>
#include <string_view>

namespace calvaro::testkit {

// The checks of the test program. Each counts as a check executed in the running test.
// A failed check is a failure of the test (not an error) and ends it at once; its text is
// the message followed by "expected: <...> but was: <...>".

void CheckEquals(std::int32_t expected, std::int32_t actual, std::u16string_view message = {},
                 std::source_location where = std::source_location::current());

// No tolerance: equal or failed. Values are written with enough digits to tell apart
// neighbouring extended numbers.
void CheckEquals(rtl::Extended expected, rtl::Extended actual, std::u16string_view message = {},
                 std::source_location where = std::source_location::current());

// What a failed check raises; GoogleTest takes it as the end of the test, not as an error.
class ECheckFailure : public testing::AssertionException {
public:
    static constexpr const char* ClassName = "ECheckFailure";
    explicit ECheckFailure(const testing::TestPartResult& result)
        : testing::AssertionException(result)
        , text_(result.message()) {}
    // The check's text, without its place.
    const std::string& Text() const noexcept { return text_; }

private:
    std::string text_;
};

// Passes when the procedure raises an exception of the class or of a class derived from it;
// the exception is consumed. Otherwise names the expected class and the one raised, or
// "nothing". A check that fails inside the procedure raises ECheckFailure, another class:
// the raising check names it, followed by that check's text on a line of its own.
void CheckException(const std::function<void()>& procedure, testkit::ExceptionClass expected,
                    std::u16string_view message = {},
                    std::source_location where = std::source_location::current());

// How many checks the running test has executed so far.
int ChecksExecuted() noexcept;
void ResetChecksExecuted() noexcept;

} // namespace calvaro::testkit
