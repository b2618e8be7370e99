#include "TestRegistration.h"

#include "TestCalculatorPresenterIntfU.h"
#include "TestCalculatorServiceIntfU.h"

namespace calvaro {

void RegisterTests() {
    static const bool registered = [] {
        TestICalculatorService::Register();
        TestICalculatorPresenter::Register();
        return true;
    }();
    (void)registered;
}

} // namespace calvaro
