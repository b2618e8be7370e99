/*
 * Registers both suites on the first call; later calls find the static already initialized and do
 * nothing.
 */
#include "Test/TestRegistration.h"

#include "Test/TestCalculatorPresenterIntfU.h"
#include "Test/TestCalculatorServiceIntfU.h"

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
