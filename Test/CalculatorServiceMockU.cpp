/*
 * Each arithmetic call is recorded under its own name together with both operands, and the result
 * programmed for that call is read back in the return type of the method. The three whole-number
 * operations go through integers, the division through floating point.
 */
#include "Test/CalculatorServiceMockU.h"

namespace calvaro {

std::int32_t TCalculatorServiceMock::DoSum(std::int32_t first, std::int32_t second) {
    return AddCall(u"DoSum").SetArgs({first, second}).GetResult().AsInteger();
}

std::int32_t TCalculatorServiceMock::DoDiff(std::int32_t first, std::int32_t second) {
    return AddCall(u"DoDiff").SetArgs({first, second}).GetResult().AsInteger();
}

std::int32_t TCalculatorServiceMock::DoMul(std::int32_t first, std::int32_t second) {
    return AddCall(u"DoMul").SetArgs({first, second}).GetResult().AsInteger();
}

rtl::Extended TCalculatorServiceMock::DoDiv(rtl::Extended first, rtl::Extended second) {
    // Variants hold doubles; the presenter's operands are 32-bit integers, exact in both.
    return AddCall(u"DoDiv")
        .SetArgs({static_cast<double>(first), static_cast<double>(second)})
        .GetResult()
        .AsExtended();
}

} // namespace calvaro
