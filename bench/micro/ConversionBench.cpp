/*
 * Times the text conversions of calvaro::rtl beside standard library calls that do similar work on
 * the same inputs. The integer texts go through StrToInt and std::from_chars, and the values of
 * Quotients() go through FloatToStrFixed, std::to_chars and std::snprintf. Inputs are built before
 * each timed loop, and an item is one conversion, so the item rates of two benchmarks over the
 * same inputs can be compared directly.
 */
#include "rtl/FixedPointText.h"
#include "rtl/IntegerText.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Texts that both conversions read: plain decimals of every length, signs and the limits.
const char* const kIntegerTexts[] = {"0",      "7",         "-12",        "4096",        "65536",
                                     "-99999", "123456789", "2147483647", "-2147483648", "31"};

void StrictConversion(benchmark::State& state) {
    std::vector<std::u16string> texts;
    // Each char is widened to one char16_t, which is right only while the texts stay ASCII.
    for (const char* t : kIntegerTexts)
        texts.emplace_back(t, t + std::char_traits<char>::length(t));
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(calvaro::rtl::StrToInt(text));
    // One iteration converts the whole list, so 1000 iterations over the ten texts count as 10000
    // items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(StrictConversion);

void FromChars(benchmark::State& state) {
    std::vector<std::string> texts(std::begin(kIntegerTexts), std::end(kIntegerTexts));
    for (auto _ : state)
        for (const auto& text : texts) {
            std::int32_t value = 0;
            // The returned error code is not looked at. A text that failed to parse would leave
            // value at 0 and still count as an item, so each text added must fit in 32 bits and
            // have no leading plus.
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(FromChars);

// Quotients of the kind the calculator writes.
std::vector<calvaro::rtl::Extended> Quotients() {
    // INT32_MIN is spelled -2147483647 - 1 because 2147483648 does not fit in an int, and its
    // negation would have a wider type that braces refuse to narrow.
    const std::int32_t pairs[][2] = {
        {10, 4},    {1, 3},       {2, 3},           {-1, 8},
        {201, 200}, {5, 1000},    {2147483647, 20}, {-2147483647 - 1, -1},
        {0, -5},    {123456, 789}};
    std::vector<calvaro::rtl::Extended> out;
    // The cast comes before the division, so 10 / 4 gives 2.5 and not 2, and -2147483648 / -1
    // gives 2147483648 where int division would overflow.
    for (const auto& p : pairs)
        out.push_back(static_cast<calvaro::rtl::Extended>(p[0]) / p[1]);
    return out;
}

void TwoDecimalConversion(benchmark::State& state) {
    const auto quotients = Quotients();
    for (auto _ : state)
        for (const calvaro::rtl::Extended q : quotients)
            benchmark::DoNotOptimize(calvaro::rtl::FloatToStrFixed(q, 10, 2, u'.'));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quotients.size()));
}
BENCHMARK(TwoDecimalConversion);

// The library's way to the 18 digits that the two-decimal conversion rounds from.
void ToCharsEighteenDigits(benchmark::State& state) {
    const auto quotients = Quotients();
    for (auto _ : state)
        for (const calvaro::rtl::Extended q : quotients) {
            char buffer[64];
            // In scientific form a precision of 17 means one digit before the point and 17 after
            // it, 18 in all.
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, q,
                                                   std::chars_format::scientific, 17));
            benchmark::DoNotOptimize(buffer);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quotients.size()));
}
BENCHMARK(ToCharsEighteenDigits);

// The longest expansions: the smallest subnormal and the largest finite value.
void ExtremeConversion(benchmark::State& state) {
    const calvaro::rtl::Extended extremes[] = {
        std::numeric_limits<calvaro::rtl::Extended>::denorm_min(),
        std::numeric_limits<calvaro::rtl::Extended>::max()};
    for (auto _ : state)
        for (const calvaro::rtl::Extended e : extremes)
            benchmark::DoNotOptimize(calvaro::rtl::FloatToStrFixed(e, 18, 2, u'.'));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(extremes)));
}
BENCHMARK(ExtremeConversion);

void SnprintfTwoDecimals(benchmark::State& state) {
    const auto quotients = Quotients();
    for (auto _ : state)
        for (const calvaro::rtl::Extended q : quotients) {
            char buffer[64];
            // The L modifier reads a long double, so this format must change if Extended ever
            // becomes another type.
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2Lf", q));
            benchmark::DoNotOptimize(buffer);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quotients.size()));
}
BENCHMARK(SnprintfTwoDecimals);

} // namespace
