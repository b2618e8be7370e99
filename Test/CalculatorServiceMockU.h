#pragma once

#include "logic/CalculatorServiceIntfU.h"
#include "testlib/mock/Mock.h"

namespace calvaro {

// Stands in for the calculator service: hands over both operands, first first, and
// answers with the programmed result.
class TCalculatorServiceMock final : public mock::TMock<ICalculatorService> {
public:
    std::int32_t DoSum(std::int32_t first, std::int32_t second) override;
    std::int32_t DoDiff(std::int32_t first, std::int32_t second) override;
    std::int32_t DoMul(std::int32_t first, std::int32_t second) override;
    rtl::Extended DoDiv(rtl::Extended first, rtl::Extended second) override;
};

} // namespace calvaro
