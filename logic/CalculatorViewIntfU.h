#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/IntfPtr.h"

#include <string>

namespace calvaro {

// What every view offers the presenter. GetOperator and Error return the same control on
// every call, and must answer from the moment the view is handed to a presenter.
class ICalculatorView : public rtl::IInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{471E3657-C6CE-49A3-BCB4-8FA6AF611DAD}");

    virtual std::u16string FirstOperand() = 0;
    virtual std::u16string SecondOperand() = 0;
    virtual void SetFirstOperand(const std::u16string& text) = 0;
    virtual void SetSecondOperand(const std::u16string& text) = 0;
    virtual rtl::IntfPtr<IGUISelectableList> GetOperator() = 0;
    virtual void SetCalcResult(const std::u16string& text) = 0;
    virtual void SetCalcResultReadOnly(bool readOnly) = 0;
    virtual rtl::IntfPtr<IGUIEdit> Error() = 0;

protected:
    ~ICalculatorView() = default;
};

} // namespace calvaro
