#include "rtl/FixedPointText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace calvaro::rtl {

namespace {

// ---- exact decimal expansion of a long double ------------------------------------------

// A non-negative integer in base 10^9, least significant limb first. Large enough for
// m * 5^k with the smallest subnormal (about 11 500 digits) and m * 2^e with the largest
// finite value (about 4 950 digits).
class BigDecimal {
public:
    static constexpr std::uint32_t kBase = 1000000000;

    explicit BigDecimal(std::uint64_t value) noexcept {
        do {
            limbs_[size_++] = static_cast<std::uint32_t>(value % kBase);
            value /= kBase;
        } while (value != 0);
    }

    void MulSmall(std::uint32_t factor) noexcept {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        while (carry != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
    }

    void MulPow5(int count) noexcept {
        constexpr std::uint32_t kPow5_13 = 1220703125; // the largest power of 5 below 2^32
        for (; count >= 13; count -= 13)
            MulSmall(kPow5_13);
        std::uint32_t rest = 1;
        for (; count > 0; --count)
            rest *= 5;
        if (rest != 1)
            MulSmall(rest);
    }

    void MulPow2(int count) noexcept {
        for (; count >= 31; count -= 31)
            MulSmall(std::uint32_t{1} << 31);
        if (count > 0)
            MulSmall(std::uint32_t{1} << count);
    }

    // The first `wanted` digits into out (padded with '0' when there are fewer), whether any
    // later digit is not zero, and the total number of digits.
    int LeadingDigits(char* out, int wanted, bool& sticky) const noexcept {
        const std::uint32_t top = limbs_[size_ - 1];
        int topDigits = 1;
        for (std::uint32_t t = top; t >= 10; t /= 10)
            ++topDigits;
        const int total = topDigits + 9 * static_cast<int>(size_ - 1);

        int written = 0;
        sticky = false;
        auto put = [&](std::uint32_t limb, int width) {
            char buf[9];
            for (int i = width - 1; i >= 0; --i) {
                buf[i] = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
            for (int i = 0; i < width; ++i) {
                if (written < wanted)
                    out[written++] = buf[i];
                else if (buf[i] != '0')
                    sticky = true;
            }
        };
        put(top, topDigits);
        for (std::size_t i = size_ - 1; i-- > 0;) {
            if (written >= wanted && sticky)
                break;
            if (written >= wanted && limbs_[i] == 0)
                continue;
            put(limbs_[i], 9);
        }
        for (; written < wanted; ++written)
            out[written] = '0';
        return total;
    }

private:
    std::array<std::uint32_t, 1300> limbs_;
    std::size_t size_ = 0;
};

constexpr int kExactDigits = 18;

// Adds one unit in the last place of a string of decimal digits. True when the carry runs
// out of it: every digit was 9 and is now 0, and the caller puts the leading 1.
bool RoundUp(char* digits, int count) noexcept {
    int i = count;
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        return true;
    ++digits[i - 1];
    return false;
}

// The value's first 18 significant digits, rounded to nearest (ties to even) from its
// exact binary value, and the number of digits before the decimal point (may be negative).
// `value` is finite and positive. std::to_chars (scientific, precision 17) gives the same
// digits, but libstdc++ takes three to four times as long on quotients (ConversionBench).
void SignificantDigits(Extended value, char (&digits)[kExactDigits], int& pointAt) noexcept {
    // The x87 layout: a 64-bit significand with an explicit leading bit, then 15 bits of
    // biased exponent and the sign.
    static_assert(std::endian::native == std::endian::little &&
                  std::numeric_limits<Extended>::max_exponent == 16384 && sizeof(Extended) >= 10);
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    int binaryExponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    if (mantissa == 0) { // a pseudo-zero encoding, never produced by arithmetic
        std::fill_n(digits, kExactDigits, '0');
        pointAt = 1;
        return;
    }
    const int trailingZeros = std::countr_zero(mantissa);
    mantissa >>= trailingZeros;
    binaryExponent += trailingZeros;

    // One exact path for every value: a 128-bit shortcut for quotients saved 20 to 40 ns of
    // 100 to 150 a call and 5% of the quotient fuzzer's runs, too little for a second path.
    // For a negative exponent: mantissa * 2^-k == mantissa * 5^k / 10^k.
    BigDecimal number(mantissa);
    int scale = 0;
    if (binaryExponent >= 0) {
        number.MulPow2(binaryExponent);
    } else {
        scale = -binaryExponent;
        number.MulPow5(scale);
    }
    char expansion[kExactDigits + 1];
    bool sticky = false;
    pointAt = number.LeadingDigits(expansion, kExactDigits + 1, sticky) - scale;

    const char next = expansion[kExactDigits];
    const bool odd = (expansion[kExactDigits - 1] - '0') % 2 != 0;
    std::memcpy(digits, expansion, kExactDigits);
    if ((next > '5' || (next == '5' && (sticky || odd))) && RoundUp(digits, kExactDigits)) {
        digits[0] = '1';
        ++pointAt;
    }
}

} // namespace

std::u16string FloatToStrFixed(Extended value, int precision, int digits,
                               char16_t decimalSeparator) {
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value < 0 ? u"-INF" : u"INF";
    if (precision < 1)
        precision = 1;
    if (digits < 0)
        digits = 0;

    // The kept digits; the last of them has the weight 10^lastPlace, which is never below
    // 10^-digits.
    char kept[kExactDigits + 1];
    int keptCount = 0;
    int lastPlace = 0;
    if (value != 0) {
        char significant[kExactDigits];
        int pointAt = 0;
        SignificantDigits(std::fabs(value), significant, pointAt);

        const int keep = std::min({precision, pointAt + digits, kExactDigits});
        if (keep >= 0) {
            std::memcpy(kept, significant, static_cast<std::size_t>(keep));
            keptCount = keep;
            lastPlace = pointAt - keep;
            if (keep < kExactDigits && significant[keep] >= '5' && RoundUp(kept, keptCount)) {
                std::memmove(kept + 1, kept, static_cast<std::size_t>(keptCount));
                kept[0] = '1';
                ++keptCount;
            }
        }
        bool allZero = true;
        for (int i = 0; i < keptCount && allZero; ++i)
            allZero = kept[i] == '0';
        if (allZero)
            keptCount = 0;
    }

    const int integerDigits = keptCount == 0 ? 0 : keptCount + lastPlace;
    std::u16string out;
    out.reserve(static_cast<std::size_t>(std::max(integerDigits, 1)) +
                static_cast<std::size_t>(digits) + 2);
    if (keptCount != 0 && value < 0)
        out += u'-';
    if (integerDigits <= 0) {
        out += u'0';
    } else {
        out.append(kept, kept + std::min(keptCount, integerDigits));
        if (integerDigits > keptCount)
            out.append(static_cast<std::size_t>(integerDigits - keptCount), u'0');
    }
    if (digits > 0) {
        out += decimalSeparator;
        for (int place = 0; place < digits; ++place) {
            const int index = integerDigits + place;
            out += index >= 0 && index < keptCount ? static_cast<char16_t>(kept[index]) : u'0';
        }
    }
    return out;
}

} // namespace calvaro::rtl
