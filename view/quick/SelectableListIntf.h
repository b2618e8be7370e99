#pragma once

#include "logic/GUISelectableListRules.h"

namespace calvaro::quick {

class TListState;

// A drop-down list of the Qt Quick window behind IGUISelectableList, over the state that its
// QML binds to: the list shows the pairs' values and holds the selection. The state is not
// owned: destruction leaves its items and selection alone.
class TGUISelectableList : public TGUISelectableListRules {
public:
    explicit TGUISelectableList(TListState* list);

protected:
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
    void AddItem(const std::u16string& text) override;
    void ClearItems() override;

private:
    TListState* const list_;
};

} // namespace calvaro::quick
