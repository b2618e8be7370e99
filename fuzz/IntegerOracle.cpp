/*
 * Works out what a strict integer conversion must answer: the value or none, the error message,
 * and the decimal text of a value. ExpectedInteger moves one index forward through spaces, sign,
 * prefix and digits, and gives up at the first character that does not fit. The range is judged
 * only after the last digit, by different rules for hexadecimal and decimal.
 */
#include "fuzz/IntegerOracle.h"

#include <algorithm>

namespace calvaro::fuzz {

namespace {

int DigitValue(char16_t c, bool hexadecimal) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hexadecimal && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (hexadecimal && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> ExpectedInteger(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;

    bool minus = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        minus = text[i++] == u'-';

    bool hexadecimal = false;
    // A zero without an x after it is left for the digit loop, so "00x1" fails there at its x.
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hexadecimal = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hexadecimal = true;
        i += 2;
    }

    // Catches the empty text, spaces alone, and a sign or prefix with nothing behind it, such as
    // "-" or "0x".
    if (i == text.size())
        return std::nullopt; // no digit

    // Any value above 2^32 is as wrong as any other: saturate there, so that the
    // arithmetic stays exact for every length of text.
    constexpr std::uint64_t kTooLarge = (std::uint64_t{1} << 32) + 1;
    const std::uint64_t base = hexadecimal ? 16 : 10;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], hexadecimal);
        if (digit < 0)
            return std::nullopt;
        // Once reached, the cap holds: multiplying by 10 or 16 only exceeds it again, so later
        // digits cannot bring the value back into range.
        value = std::min(value * base + static_cast<std::uint64_t>(digit), kTooLarge);
    }

    if (hexadecimal) {
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        // Hexadecimal digits name a 32-bit pattern, and the minus negates it modulo 2^32: "-$1"
        // becomes 0xFFFFFFFF, which is -1, and "-$80000000" stays as it is.
        if (minus)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    // The negative side reaches one further, to 2147483648. That magnitude does not fit in 32
    // signed bits, so the sign is applied in 64 bits before narrowing.
    const std::uint64_t limit = minus ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (value > limit)
        return std::nullopt;
    const std::int64_t signedValue =
        minus ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(signedValue);
}

std::u16string ExpectedIntegerMessage(std::u16string_view text) {
    return u"''" + std::u16string(text) + u"'' is not a valid integer value";
}

std::u16string ExpectedIntegerText(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace calvaro::fuzz
