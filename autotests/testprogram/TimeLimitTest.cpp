// CALVARO_TEST_TIMEOUT takes what the manual says, seconds such as 30 or 2.5 and 0 for none,
// and nothing else: a limit mistyped must not pass for another one, or for none.
#include "testlib/testkit/TestRun.h"

#include <gtest/gtest.h>
#include <optional>

using calvaro::testkit::TRunSettings;

namespace {

TEST(TimeLimit, TakesSecondsAsTheManualWritesThemAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // clang-format off
    const Case cases[] = {
        {"30", 30}, {"2.5", 2.5}, {"0", 0}, {"0.001", 0.001}, {"1000000", 1000000},
        {"007", 7},                 // leading zeros are still decimal, not octal
        {"1e-300", std::nullopt},   // was taken: every test "timed out after 1e-300 s"
        {"1e3", std::nullopt},      // an exponent is no way to write seconds
        {"0x1", std::nullopt},      // nor is hexadecimal
        {" 2", std::nullopt},       // spaces around, as strtod skipped
        {"2 ", std::nullopt},
        {"+2", std::nullopt},       // a sign
        {"-1", std::nullopt},
        {"inf", std::nullopt},      // words strtod knows
        {"nan", std::nullopt},
        {"2s", std::nullopt},       // a unit
        {".5", std::nullopt},       // a point with nothing on one side
        {"5.", std::nullopt},
        {"1.2345", std::nullopt},   // finer than a millisecond
        {"2,5", std::nullopt},      // a decimal comma
        {"1000000.001", std::nullopt}, // above the largest limit
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(TRunSettings::ParseTimeLimit(c.text), c.seconds);
    }
}

} // namespace
