#pragma once

#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorServiceIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "rtl/InterfacedObject.h"
#include "rtl/IntfPtr.h"

namespace calvaro {

// One way of getting the presenter's calls wrong.
enum class TPresenterFault {
    CallsServiceWhilePreparing,
    CallsServiceQuietlyWhilePreparing, // and swallows the mock's complaint
    AddsThreePairs,
    AddsFivePairs,
    SelectsBeforeClearing,
    SwapsOperands,
    WritesResultAfterAskingForErrorBox,
    ReadsSecondOperandFirst,
    ShowsErrorBoxOnSuccess,
    LeavesErrorBoxAloneOnSuccess,
    WritesResultOnErrorPath,
    // Faults that end the process or never end, in DoCalc.
    CrashesOnCalc, // reaches the view through a null reference
    AbortsOnCalc,
    HangsOnCalc,
};

// A presenter that makes the calls of the real one, except for the one fault it is made
// with: what the test program's presenter tests must catch.
class TFaultyPresenter : public rtl::TInterfacedObject<ICalculatorPresenter> {
public:
    TFaultyPresenter(TPresenterFault fault, rtl::IntfPtr<ICalculatorView> view,
                     rtl::IntfPtr<ICalculatorService> service);

    void DoCalc() override;

private:
    void InitView();
    bool Has(TPresenterFault fault) const { return fault_ == fault; }

    TPresenterFault fault_;
    rtl::IntfPtr<ICalculatorView> view_;
    rtl::IntfPtr<ICalculatorService> service_;
};

// Makes the test program's tests run against a presenter with `fault`.
void InstallPresenterFault(TPresenterFault fault);

} // namespace calvaro
