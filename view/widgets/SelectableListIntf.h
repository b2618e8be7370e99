#pragma once

#include "logic/GUISelectableListRules.h"

class QComboBox;

namespace calvaro::widgets {

// A pick-only drop-down list behind IGUISelectableList: the combo box shows the pairs'
// values and holds the selection. It is not owned: destruction leaves its items and
// selection alone.
class TGUISelectableList : public TGUISelectableListRules {
public:
    explicit TGUISelectableList(QComboBox* combo);

protected:
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
    void AddItem(const std::u16string& text) override;
    void ClearItems() override;

private:
    QComboBox* const combo_;
};

} // namespace calvaro::widgets
