#include "testlib/mock/Currency.h"

#include "rtl/Utf.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace calvaro::mock {

TCurrency TCurrency::FromDouble(double value) {
    return TCurrency(
        static_cast<std::int64_t>(std::llround(static_cast<long double>(value) * Scale)));
}

double TCurrency::ToDouble() const {
    // Correctly rounded: both operands are exact in double for every amount of interest.
    return static_cast<double>(scaled_) / static_cast<double>(Scale);
}

long double TCurrency::ToExtended() const {
    return static_cast<long double>(scaled_) / static_cast<long double>(Scale);
}

std::u16string TCurrency::ToString() const {
    const bool negative = scaled_ < 0;
    // Through unsigned so that the most negative amount has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled_) : static_cast<std::uint64_t>(scaled_);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / Scale);
    std::string decimals = std::to_string(magnitude % Scale);
    decimals.insert(0, 4 - decimals.size(), '0');
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    if (!decimals.empty())
        text += "." + decimals;
    return rtl::Utf8ToUtf16(text);
}

} // namespace calvaro::mock
