#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/InterfacedObject.h"

#include <vector>

namespace calvaro::fakes {

// A drop-down list of pairs in memory, selecting as the real adapter does.
class MemoryList : public rtl::TInterfacedObject<IGUISelectableList> {
public:
    void SetText(const std::u16string& text) override;
    std::u16string GetText() override { return GetSelected()->GetValue(); }
    void SetValue(const std::u16string& value) override;
    std::u16string GetValue() override { return GetSelected()->GetKey(); }
    rtl::IntfPtr<ISSKeyValue> GetSelected() override;
    void AddPair(const std::u16string& key, const std::u16string& value) override;
    void Clear() override;

    // What a user does: picks the item at a position, -1 for none.
    void Pick(int index) { selected_ = index; }
    int SelectedIndex() const { return selected_; }
    const std::vector<rtl::IntfPtr<ISSKeyValue>>& Pairs() const { return pairs_; }

private:
    std::vector<rtl::IntfPtr<ISSKeyValue>> pairs_;
    int selected_ = -1;
};

} // namespace calvaro::fakes
