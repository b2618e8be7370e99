#pragma once

#include <cstdint>
#include <string>

namespace calvaro::mock {

// A fixed-point amount with four decimals, held as a whole number of ten-thousandths.
class TCurrency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr TCurrency() = default;
    static constexpr TCurrency FromScaled(std::int64_t scaled) { return TCurrency(scaled); }
    // The nearest amount with four decimals, halves away from zero.
    static TCurrency FromDouble(double value);

    constexpr std::int64_t Scaled() const { return scaled_; }
    // The nearest double to the amount, as the literal with the same digits would give.
    double ToDouble() const;
    long double ToExtended() const;
    // Decimal text with the trailing zeros of the decimals dropped: 3.33, -0.5, 10.
    std::u16string ToString() const;

    friend constexpr bool operator==(TCurrency, TCurrency) = default;

private:
    constexpr explicit TCurrency(std::int64_t scaled)
        : scaled_(scaled) {}

    std::int64_t scaled_ = 0;
};

} // namespace calvaro::mock
