/*
 * Passes the calculator's operations on to one shared TCalculatorService and distorts a difference
 * or a quotient when the fault asks for it. Sums and products go through unchanged whatever the
 * fault. InstallServiceFault gives TTestSubjects a factory that makes a service with the chosen
 * fault.
 */
#include "autotests/testprogram/FaultyService.h"

#include "Test/TestSubjects.h"
#include "logic/CalculatorServiceU.h"
#include "rtl/Exception.h"

#include <cmath>
#include <limits>

namespace calvaro {

namespace {
// Made on the first call and shared by all faulty services.
TCalculatorService& Real() {
    static TCalculatorService service;
    return service;
}
} // namespace

std::int32_t TFaultyService::DoSum(std::int32_t first, std::int32_t second) {
    return Real().DoSum(first, second);
}

std::int32_t TFaultyService::DoDiff(std::int32_t first, std::int32_t second) {
    // For 10 and 20 the real service is asked for 20 minus 10.
    if (fault_ == TServiceFault::DiffTheWrongWayRound)
        return Real().DoDiff(second, first);
    return Real().DoDiff(first, second);
}

std::int32_t TFaultyService::DoMul(std::int32_t first, std::int32_t second) {
    return Real().DoMul(first, second);
}

rtl::Extended TFaultyService::DoDiv(rtl::Extended first, rtl::Extended second) {
    // Other divisors go on to the real service, so only a zero divisor shows this fault.
    if (fault_ == TServiceFault::DivRaisesDivByZero && second == 0)
        throw rtl::EDivByZero(u"Division by zero");
    // Plain floating-point division raises no C++ exception: 1 divided by 0 gives infinity.
    if (fault_ == TServiceFault::DivReturnsInfinity && second == 0)
        return first / second;
    const rtl::Extended quotient = Real().DoDiv(first, second);
    // Moves to the next larger representable value, which for a negative quotient lies closer to
    // zero. A quotient of zero is returned as it is.
    if (fault_ == TServiceFault::DivOffByOneUnitInTheLastPlace && quotient != 0)
        return std::nextafter(quotient, std::numeric_limits<rtl::Extended>::infinity());
    return quotient;
}

void InstallServiceFault(TServiceFault fault) {
    TTestSubjects::SetServiceFactory(
        [fault] { return rtl::MakeIntf<ICalculatorService, TFaultyService>(fault); });
}

} // namespace calvaro
