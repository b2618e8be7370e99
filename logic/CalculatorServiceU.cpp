/*
 * Computes the calculator's four operations without keeping any state, so calls are independent of
 * each other. Sum, difference and product wrap around in 32 bits, while a quotient is an Extended
 * and a zero divisor raises EZeroDivide.
 */
#include "logic/CalculatorServiceU.h"

#include "rtl/Exception.h"

namespace calvaro {

namespace {

// Two's-complement wrap-around, computed on unsigned values so that it is defined.
std::int32_t Wrap(std::uint32_t bits) {
    // The bit pattern is kept: 2147483647 + 1 arrives as 0x80000000 and leaves as -2147483648.
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::int32_t TCalculatorService::DoSum(std::int32_t first, std::int32_t second) {
    return Wrap(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(second));
}

std::int32_t TCalculatorService::DoDiff(std::int32_t first, std::int32_t second) {
    return Wrap(static_cast<std::uint32_t>(first) - static_cast<std::uint32_t>(second));
}

std::int32_t TCalculatorService::DoMul(std::int32_t first, std::int32_t second) {
    return Wrap(static_cast<std::uint32_t>(first) * static_cast<std::uint32_t>(second));
}

rtl::Extended TCalculatorService::DoDiv(rtl::Extended first, rtl::Extended second) {
    if (second == 0) // true for -0 as well
        throw rtl::EZeroDivide(u"Div by 0");
    return first / second;
}

} // namespace calvaro
