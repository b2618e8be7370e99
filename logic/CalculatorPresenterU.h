#pragma once

#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorServiceIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "rtl/InterfacedObject.h"
#include "rtl/IntfPtr.h"

namespace calvaro {

// Decides everything the calculator does: reads the view, chooses the operation, calls the
// service and writes the outcome back. Remembers nothing between calls.
class TCalculatorPresenter : public rtl::TInterfacedObject<ICalculatorPresenter> {
public:
    // Makes a service of its own.
    explicit TCalculatorPresenter(rtl::IntfPtr<ICalculatorView> view);
    // Shares the service given.
    TCalculatorPresenter(rtl::IntfPtr<ICalculatorView> view,
                         rtl::IntfPtr<ICalculatorService> service);

    void DoCalc() override;

private:
    void InitView();

    // Declared in this order: the view is released after the service.
    rtl::IntfPtr<ICalculatorView> view_;
    rtl::IntfPtr<ICalculatorService> service_;
};

} // namespace calvaro
