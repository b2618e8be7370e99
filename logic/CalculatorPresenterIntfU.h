#pragma once

#include "rtl/IInterface.h"

namespace calvaro {

class ICalculatorPresenter : public rtl::IInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{11A1B1FE-FFFD-4F17-96E3-FC16DA6B398B}");

    // One calculation. Failures of the Exception family are shown in the view's error box.
    virtual void DoCalc() = 0;

protected:
    ~ICalculatorPresenter() = default;
};

} // namespace calvaro
