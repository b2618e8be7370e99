#pragma once

#include <cstdint>
#include <string>

namespace calvaro::fuzz {

// The text that a quotient of two 32-bit integers shows with two decimals (full stop as the
// separator; the divisor is not zero), worked out with exact integers only:
//  1. the exact quotient rounded to a 64-bit binary significand, to nearest, ties to even
//     (what one extended-precision division gives);
//  2. that binary value's exact decimal expansion rounded to 18 significant digits, to
//     nearest, ties to even;
//  3. of those, at most 10 significant digits and at most 2 decimals kept, the first digit
//     dropped rounding halves away from zero; a zero result without a minus sign.
// The tie rule of step 2 cannot show in the text: a tie there needs an exact quotient
// c / 2^j (c odd) of 19 digits, and it changes the kept digits only when the digits between
// them and the 19th are 4 then nines, whose last, odd, rounds up under either rule.
std::u16string ExpectedQuotientText(std::int32_t dividend, std::int32_t divisor);

// Step 1 alone: the quotient's magnitude as significand * 2^-exponent, the significand
// between 2^63 and 2^64 - 1.
struct BinaryQuotient {
    std::uint64_t significand;
    int exponent;
};
BinaryQuotient ExpectedBinaryQuotient(std::int32_t dividend, std::int32_t divisor);

} // namespace calvaro::fuzz
