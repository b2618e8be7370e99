#pragma once

#include "logic/CalculatorServiceIntfU.h"
#include "rtl/InterfacedObject.h"

namespace calvaro {

// One way of getting the arithmetic wrong.
enum class TServiceFault {
    DiffTheWrongWayRound,
    DivOffByOneUnitInTheLastPlace,
    DivRaisesDivByZero, // the whole-number class instead of EZeroDivide
    DivReturnsInfinity, // raises nothing for a zero divisor
};

// The calculator service but for the one fault it is made with: what the test program's
// service tests must catch.
class TFaultyService : public rtl::TInterfacedObject<ICalculatorService> {
public:
    explicit TFaultyService(TServiceFault fault)
        : fault_(fault) {}

    std::int32_t DoSum(std::int32_t first, std::int32_t second) override;
    std::int32_t DoDiff(std::int32_t first, std::int32_t second) override;
    std::int32_t DoMul(std::int32_t first, std::int32_t second) override;
    rtl::Extended DoDiv(rtl::Extended first, rtl::Extended second) override;

private:
    TServiceFault fault_;
};

// Makes the test program's tests run against a service with `fault`.
void InstallServiceFault(TServiceFault fault);

} // namespace calvaro
