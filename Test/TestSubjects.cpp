/*
 * Chooses between the real classes and replacements. The setters store a factory in a static
 * shared by the whole program, and the makers look at it on every call, so a change takes effect
 * with the next object made and leaves earlier ones as they are.
 */
#include "Test/TestSubjects.h"

#include "logic/CalculatorPresenterU.h"
#include "logic/CalculatorServiceU.h"

#include <utility>

namespace calvaro {

namespace {

// Function-local, so that a factory set while other modules start finds them made.
TTestSubjects::ServiceFactory& ServiceOverride() {
    // Starts without a target, and an empty std::function tests false: that sends MakeService to
    // the real class until a factory is set.
    static TTestSubjects::ServiceFactory factory;
    return factory;
}

TTestSubjects::PresenterFactory& PresenterOverride() {
    static TTestSubjects::PresenterFactory factory;
    return factory;
}

} // namespace

rtl::IntfPtr<ICalculatorService> TTestSubjects::MakeService() {
    if (ServiceOverride())
        return ServiceOverride()();
    return rtl::MakeIntf<ICalculatorService, TCalculatorService>();
}

rtl::IntfPtr<ICalculatorPresenter>
TTestSubjects::MakePresenter(rtl::IntfPtr<ICalculatorView> view,
                             rtl::IntfPtr<ICalculatorService> service) {
    if (PresenterOverride())
        return PresenterOverride()(std::move(view), std::move(service));
    return rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(std::move(view),
                                                                     std::move(service));
}

void TTestSubjects::SetServiceFactory(ServiceFactory factory) {
    ServiceOverride() = std::move(factory);
}

void TTestSubjects::SetPresenterFactory(PresenterFactory factory) {
    PresenterOverride() = std::move(factory);
}

} // namespace calvaro
