#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calvaro::testkit {

// What a runner tells the test process it starts: written, before the start, into a pipe
// that only that child inherits, whose handle and the runner's token are in the child's
// CALVARO_TESTKIT_CHILD ("<handle> <token>"). A variable left in some other environment
// names no such pipe, or one without the token, and is no order.
struct TChildOrder {
    std::string token;       // the runner's, for this run of the program
    std::string test;        // "Suite.test"
    std::int64_t runner = 0; // process id: a child whose runner is gone ends at once
    bool failsOnNoChecks = false;
    std::int64_t reportHandle = -1; // where the child writes its report (ChildReport.h)

    // One record (Record.h): order <token> <test> <runner> <0|1> <report handle>
    std::string Encode() const;
    // The order at the front of the bytes, if they hold a whole one.
    static std::optional<TChildOrder> Decode(std::string bytes);
};

// The environment variable of a test process, and its value: the handle of the order's pipe
// and the token.
constexpr std::string_view kChildVariable = "CALVARO_TESTKIT_CHILD";
std::string ChildVariableValue(std::int64_t orderHandle, std::string_view token);
// The handle and token of a value; nothing for a value that is not one.
std::optional<std::pair<std::int64_t, std::string>> ParseChildVariable(std::string_view value);

// Whether a test process gets the variable ("NAME=value") of its runner's environment: all
// but the runner's own and GoogleTest's.
bool InheritedByChild(std::string_view variable) noexcept;

// A token of 128 random bits, written in hexadecimal.
std::string NewToken();

} // namespace calvaro::testkit
