// The strict text-to-integer conversion against a character-by-character reading of its rules.
#include "fuzz/FuzzText.h"
#include "fuzz/IntegerOracle.h"
#include "rtl/Exception.h"
#include "rtl/IntegerText.h"

#include <cstdio>
#include <cstdlib>

using namespace calvaro::fuzz;

namespace {

// Gives a missing value a text of its own, so that a report can set "no integer" against a number.
std::u16string Answer(const std::optional<std::int32_t>& value) {
    return value ? ExpectedIntegerText(*value) : u"(no integer)";
}

// Puts one text through both conversions, TryStrToInt first, and compares each with the same
// expected value. Any difference ends the process inside Disagree, so reaching the end means full
// agreement.
void Check(std::u16string_view text) {
    const std::optional<std::int32_t> expected = ExpectedInteger(text);

    // A marker put in beforehand, to show whether a failed conversion wrote to its output. It is
    // looked at only on failure, so a text that really converts to this number causes no false
    // alarm.
    constexpr std::int32_t kUntouched = 0x5A5A5A5A;
    std::int32_t value = kUntouched;
    const bool ok = calvaro::rtl::TryStrToInt(text, value);
    // The order matters: *expected is read only when ok is true and both sides agree that there is
    // a value.
    if (ok != expected.has_value() || (ok && value != *expected))
        Disagree("TryStrToInt", text, Answer(expected),
                 ok ? ExpectedIntegerText(value) : u"(no integer)");
    if (!ok && value != kUntouched)
        Disagree("TryStrToInt on failure", text, ExpectedIntegerText(kUntouched),
                 ExpectedIntegerText(value));

    try {
        const std::int32_t converted = calvaro::rtl::StrToInt(text);
        if (!expected || converted != *expected)
            Disagree("StrToInt", text, Answer(expected), ExpectedIntegerText(converted));
    } catch (const calvaro::rtl::EConvertError& e) {
        // Past this test the text is known to be invalid, so the exception itself is right and
        // only its wording remains to be compared.
        if (expected)
            Disagree("StrToInt", text, Answer(expected), u"EConvertError: " + e.Message());
        if (e.Message() != ExpectedIntegerMessage(text))
            Disagree("StrToInt's message", text, ExpectedIntegerMessage(text), e.Message());
    }
}

// The reading itself, on cases whose answers are known by heart.
void CheckOracle() {
    const struct {
        std::u16string_view text;
        std::optional<std::int32_t> value;
    } known[] = {
        {u"0", 0},
        {u"  12", 12},
        {u"+12", 12},
        {u"-2147483648", INT32_MIN},
        {u"2147483647", INT32_MAX},
        {u"$1F", 31},
        {u"x1f", 31},
        {u"0X1F", 31},
        {u"-$1", -1},
        {u"$FFFFFFFF", -1},
        {u"$80000000", INT32_MIN},
        {u"-$80000000", INT32_MIN},
        {u"$000000001", 1},
        {u"0012", 12},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"12 ", std::nullopt},
        {u"--1", std::nullopt},
        {u"- 1", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"$", std::nullopt},
        {u"0x", std::nullopt},
        {u"$100000000", std::nullopt},
        {u"\t1", std::nullopt},
        {u"00x1", std::nullopt},
        {u"1e3", std::nullopt},
        {u"-2147483649", std::nullopt},
    };
    // Comparing optionals covers both kinds of case: two empty ones are equal, and an empty one
    // differs from any number, zero included.
    for (const auto& k : known)
        if (ExpectedInteger(k.text) != k.value) {
            std::fprintf(stderr, "the integer oracle is wrong on \"%s\"\n", Show(k.text).c_str());
            std::abort();
        }
}

} // namespace

// Runs before the first input, so a mistake in the expected answers stops the run here instead of
// being reported as a fault of the conversion.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckOracle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoded string is a temporary that lives until Check returns, so the view Check receives
    // stays valid throughout.
    Check(DecodeText(data, size));
    return 0;
}
