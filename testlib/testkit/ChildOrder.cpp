/*
 * Turns a runner's order to its test process into bytes and back, and makes the token that ties
 * the two together. The order travels as one record, while the environment variable carries just a
 * pipe handle and the token. Both parsers return nothing for malformed input instead of a partly
 * filled result.
 */
#include "testlib/testkit/ChildOrder.h"

#include "testlib/testkit/Record.h"

#include <charconv>
#include <random>
#include <vector>

namespace calvaro::testkit {

namespace {

// The whole text must be a number: "12x" stops the parse at the x and, like an empty or
// overflowing text, gives nothing. A minus sign is accepted, so "-1" is valid.
std::optional<std::int64_t> Number(std::string_view text) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

} // namespace

std::string TChildOrder::Encode() const {
    return record::Encode("order", {token, test, std::to_string(runner),
                                    failsOnNoChecks ? "1" : "0", std::to_string(reportHandle)});
}

std::optional<TChildOrder> TChildOrder::Decode(std::string bytes) {
    std::string tag;
    std::vector<std::string> fields;
    // The field count is tested before fields[3] is read, so a short record never indexes past the
    // end.
    if (record::Take(bytes, tag, fields) != record::TTaken::Record || tag != "order" ||
        fields.size() != 5 || (fields[3] != "0" && fields[3] != "1"))
        return std::nullopt;
    const auto runner = Number(fields[2]);
    const auto report = Number(fields[4]);
    if (!runner || !report)
        return std::nullopt;
    return TChildOrder{fields[0], fields[1], *runner, fields[3] == "1", *report};
}

std::string ChildVariableValue(std::int64_t orderHandle, std::string_view token) {
    return std::to_string(orderHandle) + " " + std::string(token);
}

std::optional<std::pair<std::int64_t, std::string>> ParseChildVariable(std::string_view value) {
    const std::size_t space = value.find(' ');
    // Rejects a value with nothing after the first space; "4 ab" gives handle 4 and token "ab".
    if (space == std::string_view::npos || space + 1 == value.size())
        return std::nullopt;
    const auto handle = Number(value.substr(0, space));
    if (!handle)
        return std::nullopt;
    return std::pair{*handle, std::string(value.substr(space + 1))};
}

bool InheritedByChild(std::string_view variable) noexcept {
    // The runner chooses the test, and writes the JUnit report of the whole run, which a
    // child's would overwrite (GTEST_OUTPUT, XML_OUTPUT_FILE); sharding would leave a child
    // with no test to run.
    return !variable.starts_with("CALVARO_TESTKIT_") && !variable.starts_with("GTEST_") &&
           !variable.starts_with("XML_OUTPUT_FILE=");
}

std::string NewToken() {
    std::random_device random;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    // Four draws of 32 bits, each written as eight digits from the highest four bits down, make 32
    // characters.
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t bits = random();
        for (int shift = 28; shift >= 0; shift -= 4)
            token += kDigits[(bits >> shift) & 0xf];
    }
    return token;
}

} // namespace calvaro::testkit
