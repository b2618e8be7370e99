#pragma once

#include "rtl/Extended.h"
#include "rtl/IInterface.h"

#include <cstdint>

namespace calvaro {

// The arithmetic of the calculator. Whole numbers wrap around in 32 bits; DoDiv raises
// EZeroDivide ("Div by 0") for a divisor of zero of either sign.
class ICalculatorService : public rtl::IInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{AFBF5C89-AFCA-4A5E-85A2-C4EAEF70D50E}");

    virtual std::int32_t DoSum(std::int32_t first, std::int32_t second) = 0;
    virtual std::int32_t DoDiff(std::int32_t first, std::int32_t second) = 0;
    virtual std::int32_t DoMul(std::int32_t first, std::int32_t second) = 0;
    virtual rtl::Extended DoDiv(rtl::Extended first, rtl::Extended second) = 0;

protected:
    ~ICalculatorService() = default;
};

} // namespace calvaro
