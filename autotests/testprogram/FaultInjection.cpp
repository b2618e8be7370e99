// Built only into the test program that proves the tests catch faults: before main runs,
// puts the faulty presenter or service named by CALVARO_INJECTED_FAULT in place of the
// real one. Without the variable the real ones are tested.
#include "autotests/testprogram/FaultyPresenter.h"
#include "autotests/testprogram/FaultyService.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace calvaro {

namespace {

struct PresenterFaultName {
    std::string_view name;
    TPresenterFault fault;
};
struct ServiceFaultName {
    std::string_view name;
    TServiceFault fault;
};

constexpr PresenterFaultName kPresenterFaults[] = {
    {"calls-service-while-preparing", TPresenterFault::CallsServiceWhilePreparing},
    {"calls-service-quietly-while-preparing", TPresenterFault::CallsServiceQuietlyWhilePreparing},
    {"adds-three-pairs", TPresenterFault::AddsThreePairs},
    {"adds-five-pairs", TPresenterFault::AddsFivePairs},
    {"selects-before-clearing", TPresenterFault::SelectsBeforeClearing},
    {"swaps-operands", TPresenterFault::SwapsOperands},
    {"writes-result-after-asking-for-error-box",
     TPresenterFault::WritesResultAfterAskingForErrorBox},
    {"reads-second-operand-first", TPresenterFault::ReadsSecondOperandFirst},
    {"shows-error-box-on-success", TPresenterFault::ShowsErrorBoxOnSuccess},
    {"leaves-error-box-alone-on-success", TPresenterFault::LeavesErrorBoxAloneOnSuccess},
    {"writes-result-on-error-path", TPresenterFault::WritesResultOnErrorPath},
    {"crashes-on-calc", TPresenterFault::CrashesOnCalc},
    {"aborts-on-calc", TPresenterFault::AbortsOnCalc},
    {"hangs-on-calc", TPresenterFault::HangsOnCalc},
};

constexpr ServiceFaultName kServiceFaults[] = {
    {"diff-the-wrong-way-round", TServiceFault::DiffTheWrongWayRound},
    {"div-off-by-one-unit-in-the-last-place", TServiceFault::DivOffByOneUnitInTheLastPlace},
    {"div-raises-div-by-zero", TServiceFault::DivRaisesDivByZero},
    {"div-returns-infinity", TServiceFault::DivReturnsInfinity},
};

bool Inject() {
    const char* variable = std::getenv("CALVARO_INJECTED_FAULT");
    if (variable == nullptr || *variable == '\0')
        return false;
    const std::string_view name = variable;
    for (const auto& entry : kPresenterFaults) {
        if (entry.name == name) {
            InstallPresenterFault(entry.fault);
            return true;
        }
    }
    for (const auto& entry : kServiceFaults) {
        if (entry.name == name) {
            InstallServiceFault(entry.fault);
            return true;
        }
    }
    // A misspelt fault must not pass for a run of the real classes.
    std::fprintf(stderr, "unknown fault: %s\n", variable);
    std::exit(2);
}

[[maybe_unused]] const bool injected = Inject();

} // namespace

} // namespace calvaro
