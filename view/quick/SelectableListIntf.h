#pragma once

#include "logic/GUISelectableListRules.h"

#include <QStringList>

class QQuickItem;

namespace calvaro::quick {

// A QML ComboBox behind IGUISelectableList: the combo box shows the pairs' values and holds
// the selection. It is not owned: destruction leaves its items and selection alone.
class TGUISelectableList : public TGUISelectableListRules {
public:
    explicit TGUISelectableList(QQuickItem* combo);

    // The texts the combo box shows, in order.
    static QStringList ItemsOf(const QQuickItem& combo);

protected:
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
    void AddItem(const std::u16string& text) override;
    void ClearItems() override;

private:
    QQuickItem* const combo_;
};

} // namespace calvaro::quick
