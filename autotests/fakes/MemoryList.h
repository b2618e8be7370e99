#pragma once

#include "logic/GUISelectableListRules.h"

namespace calvaro::fakes {

// A drop-down list of pairs in memory, selecting as the real adapter does; its items are
// the pairs themselves.
class MemoryList : public TGUISelectableListRules {
public:
    // What a user does: picks the item at a position, -1 for none.
    void Pick(int index) { selected_ = index; }
    int SelectedIndex() const { return selected_; }
    using TGUISelectableListRules::Pairs;

protected:
    int GetItemIndex() override { return selected_; }
    void SetItemIndex(int index) override { selected_ = index; }
    void AddItem(const std::u16string&) override {}
    void ClearItems() override { selected_ = -1; }

private:
    int selected_ = -1;
};

} // namespace calvaro::fakes
