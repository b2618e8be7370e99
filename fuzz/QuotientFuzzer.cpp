// The two-decimal text of a quotient of two 32-bit integers, as the presenter makes it,
// against exact integer arithmetic.
#include "fuzz/FuzzText.h"
#include "fuzz/IntegerOracle.h"
#include "fuzz/QuotientOracle.h"
#include "rtl/FixedPointText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace calvaro::fuzz;

namespace {

void Check(std::int32_t a, std::int32_t b) {
    if (b == 0)
        return; // the service refuses before any text is made
    const std::u16string expected = ExpectedQuotientText(a, b);
    const std::u16string actual = calvaro::rtl::FloatToStrFixed(
        calvaro::rtl::Extended(a) / calvaro::rtl::Extended(b), 10, 2, u'.');
    if (actual != expected)
        Disagree("FloatToStrFixed", ExpectedIntegerText(a) + u" / " + ExpectedIntegerText(b),
                 expected, actual);
}

// The arithmetic itself, on cases whose answers are known by heart.
void CheckOracle() {
    const struct {
        std::int32_t a, b;
        std::u16string_view text;
    } known[] = {
        {10, 4, u"2.50"},
        {1, 3, u"0.33"},
        {2, 3, u"0.67"},
        {1, 8, u"0.13"},
        {-1, 8, u"-0.13"},
        {201, 200, u"1.01"},
        {0, -5, u"0.00"},
        {-1, 1000, u"0.00"},
        {-2147483648, -1, u"2147483648.00"},
        {1, 200, u"0.01"},
        {-1, 200, u"-0.01"},
        {1, 201, u"0.00"},
        {2147483647, 1, u"2147483647.00"},
        {2147483647, 10, u"214748364.70"},
        {-7, -2, u"3.50"},
        {1, 1, u"1.00"},
        {999999999, 1000, u"1000000.00"},
        {1999999999, 2, u"999999999.50"},
        {2147483647, 2, u"1073741824.00"},
        {123456789, 100, u"1234567.89"},
    };
    for (const auto& k : known)
        if (ExpectedQuotientText(k.a, k.b) != k.text) {
            std::fprintf(stderr, "the quotient oracle is wrong on %d / %d: \"%s\"\n", k.a, k.b,
                         Show(ExpectedQuotientText(k.a, k.b)).c_str());
            std::abort();
        }
    // One extended-precision division is the correctly rounded quotient.
    const BinaryQuotient third = ExpectedBinaryQuotient(1, 3);
    if (third.significand != 0xAAAAAAAAAAAAAAABu || third.exponent != 65) {
        std::fprintf(stderr, "the quotient oracle is wrong on 1 / 3 in binary\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckOracle();
    return 0;
}

// Eight bytes, little end first: the dividend, then the divisor. A short input is filled
// with zeros; bytes after the eighth are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[8] = {};
    if (size > 0)
        std::memcpy(bytes, data, std::min<std::size_t>(8, size));
    std::uint32_t a = 0, b = 0;
    for (int i = 3; i >= 0; --i) {
        a = (a << 8) | bytes[i];
        b = (b << 8) | bytes[4 + i];
    }
    Check(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
    return 0;
}
