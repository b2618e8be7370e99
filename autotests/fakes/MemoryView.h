#pragma once

#include "autotests/fakes/MemoryEdit.h"
#include "autotests/fakes/MemoryList.h"
#include "logic/CalculatorViewIntfU.h"
#include "rtl/NoRefCountObject.h"

namespace calvaro::fakes {

// A view in memory, not reference counted like the real window: the test owns it.
// Counts how often the presenter asked for the two controls.
class MemoryView : public rtl::TNoRefCountObject<ICalculatorView> {
public:
    MemoryView();

    std::u16string FirstOperand() override { return first; }
    std::u16string SecondOperand() override { return second; }
    void SetFirstOperand(const std::u16string& text) override { first = text; }
    void SetSecondOperand(const std::u16string& text) override { second = text; }
    rtl::IntfPtr<IGUISelectableList> GetOperator() override;
    void SetCalcResult(const std::u16string& text) override { result = text; }
    void SetCalcResultReadOnly(bool readOnly) override { resultReadOnly = readOnly; }
    rtl::IntfPtr<IGUIEdit> Error() override;

    // The view's own reference to itself as the contract, for handing to a presenter.
    rtl::IntfPtr<ICalculatorView> AsView() { return rtl::IntfPtr<ICalculatorView>(this); }

    MemoryList& List() { return *list_; }
    MemoryEdit& ErrorBox() { return *error_; }

    std::u16string first;
    std::u16string second;
    std::u16string result;
    bool resultReadOnly = false;
    int getOperatorCalls = 0;
    int errorCalls = 0;

private:
    MemoryList* list_;
    MemoryEdit* error_;
    rtl::IntfPtr<IGUISelectableList> listRef_;
    rtl::IntfPtr<IGUIEdit> errorRef_;
};

} // namespace calvaro::fakes
