#include "fuzz/QuotientOracle.h"

#include <algorithm>

namespace calvaro::fuzz {

namespace {

std::uint64_t Magnitude(std::int32_t value) {
    return value < 0
               ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
               : static_cast<std::uint64_t>(value);
}

// A decimal digit string (most significant first) times a factor below 2^31.
std::string Times(const std::string& digits, std::int64_t factor) {
    std::string out(digits.size(), '0');
    std::int64_t carry = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const std::int64_t d = (digits[i] - '0') * factor + carry;
        out[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    while (carry > 0) {
        out.insert(out.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    return out;
}

std::int64_t Power5(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 5;
    return p;
}

// Adds one unit in the last place of a digit string; may make it one digit longer.
std::string PlusOne(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

} // namespace

BinaryQuotient ExpectedBinaryQuotient(std::int32_t dividend, std::int32_t divisor) {
    // Long division one bit at a time: after each step m = floor(n * 2^k / d) and r is its
    // remainder, so no wider integer than 64 bits is needed (none exists on 32-bit targets).
    const std::uint64_t n = Magnitude(dividend);
    const std::uint64_t d = Magnitude(divisor);
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    std::uint64_t m = n / d;
    std::uint64_t r = n % d;
    int k = 0;
    for (; m < kTop; ++k) {
        r <<= 1;
        m <<= 1;
        if (r >= d) {
            r -= d;
            m |= 1;
        }
    }
    if (2 * r > d || (2 * r == d && (m & 1) != 0)) {
        // Rounding up past 64 bits carries into a 65th: the significand becomes 2^63 again.
        if (m == ~std::uint64_t{0}) {
            m = kTop;
            --k;
        } else {
            ++m;
        }
    }
    return {m, k};
}

std::u16string ExpectedQuotientText(std::int32_t dividend, std::int32_t divisor) {
    if (dividend == 0)
        return u"0.00";
    const bool negative = (dividend < 0) != (divisor < 0);
    const BinaryQuotient q = ExpectedBinaryQuotient(dividend, divisor);

    // m / 2^k = m * 5^k / 10^k: all digits of m * 5^k, the point k places from the right.
    std::string digits = std::to_string(q.significand);
    for (int i = 0; i < q.exponent; i += 13) // 5^13 is the largest power of 5 below 2^31
        digits = Times(digits, i + 13 <= q.exponent ? 1220703125 : Power5(q.exponent - i));
    // The value is 0.<digits> * 10^point.
    int point = static_cast<int>(digits.size()) - q.exponent;

    // 18 significant digits, to nearest, ties to even.
    if (digits.size() > 18) {
        const std::string rest = digits.substr(18);
        digits.resize(18);
        const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        const bool up =
            rest[0] > '5' || (rest[0] == '5' && !half) || (half && (digits.back() - '0') % 2 != 0);
        if (up) {
            digits = PlusOne(digits);
            if (digits.size() > 18) {
                digits.resize(18);
                ++point;
            }
        }
    }

    // At most 10 significant digits and at most 2 decimals: kept digits end at the place
    // 10^last, the coarser of the two limits.
    const int last = std::max(point - 10, -2);
    const int kept = point - last; // may be zero or negative: nothing kept
    std::string units;             // the rounded value in units of 10^last
    if (kept > 0) {
        units = digits.substr(0, static_cast<std::size_t>(std::min<int>(kept, 18)));
        units.append(static_cast<std::size_t>(std::max(0, kept - 18)), '0');
        if (static_cast<std::size_t>(kept) < digits.size() &&
            digits[static_cast<std::size_t>(kept)] >= '5')
            units = PlusOne(units);
    } else {
        units = kept == 0 && digits[0] >= '5' ? "1" : "0";
    }
    units.erase(0, std::min(units.find_first_not_of('0'), units.size() - 1));
    if (units == "0")
        return u"0.00";

    // units * 10^last with exactly two decimals.
    std::string text = units + std::string(static_cast<std::size_t>(last + 2), '0');
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), '0');
    text.insert(text.size() - 2, ".");
    if (negative)
        text.insert(0, "-");
    return std::u16string(text.begin(), text.end());
}

} // namespace calvaro::fuzz
