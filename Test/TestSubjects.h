#pragma once

#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorServiceIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "rtl/IntfPtr.h"

#include <functional>

namespace calvaro {

// Makes the service and the presenter that the tests run against: the real ones, unless
// a program built to prove that the tests catch faults puts others in their place.
class TTestSubjects {
public:
    using ServiceFactory = std::function<rtl::IntfPtr<ICalculatorService>()>;
    using PresenterFactory = std::function<rtl::IntfPtr<ICalculatorPresenter>(
        rtl::IntfPtr<ICalculatorView>, rtl::IntfPtr<ICalculatorService>)>;

    static rtl::IntfPtr<ICalculatorService> MakeService();
    static rtl::IntfPtr<ICalculatorPresenter>
    MakePresenter(rtl::IntfPtr<ICalculatorView> view, rtl::IntfPtr<ICalculatorService> service);

    // An empty factory restores the real class.
    static void SetServiceFactory(ServiceFactory factory);
    static void SetPresenterFactory(PresenterFactory factory);
};

} // namespace calvaro
