#pragma once

#include "logic/GUIControlsIntf.h"
#include "testlib/mock/Mock.h"

namespace calvaro {

// Stands in for the operator list. AddPair drops its key and value: the tests leave the
// pairs unchecked.
class TGUISelectableListMock final : public mock::TMock<IGUISelectableList> {
public:
    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    void SetValue(const std::u16string& value) override;
    std::u16string GetValue() override;
    rtl::IntfPtr<ISSKeyValue> GetSelected() override;
    void AddPair(const std::u16string& key, const std::u16string& value) override;
    void Clear() override;
};

} // namespace calvaro
