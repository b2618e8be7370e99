#pragma once

#include "logic/GUISelectableListRules.h"

#include <windows.h>

namespace calvaro::win32 {

// A drop-down list COMBOBOX (CBS_DROPDOWNLIST) behind IGUISelectableList: the control shows
// the pairs' values and holds the selection. It is not owned: destruction leaves its items
// and selection alone.
class TGUISelectableList : public TGUISelectableListRules {
public:
    explicit TGUISelectableList(HWND combo);

protected:
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
    void AddItem(const std::u16string& text) override;
    void ClearItems() override;

private:
    const HWND combo_;
};

} // namespace calvaro::win32
