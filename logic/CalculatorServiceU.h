/*
 * Declares the stateless arithmetic behind ICalculatorService, with reference counting left to
 * TInterfacedObject.
 */
#pragma once

#include "logic/CalculatorServiceIntfU.h"
#include "rtl/InterfacedObject.h"

namespace calvaro {

class TCalculatorService : public rtl::TInterfacedObject<ICalculatorService> {
public:
    std::int32_t DoSum(std::int32_t first, std::int32_t second) override;
    std::int32_t DoDiff(std::int32_t first, std::int32_t second) override;
    std::int32_t DoMul(std::int32_t first, std::int32_t second) override;
    // Takes Extended, unlike its 32-bit siblings, so 7 / 2 gives 3.5.
    rtl::Extended DoDiv(rtl::Extended first, rtl::Extended second) override;
};

} // namespace calvaro
