#include "view/quick/SelectableListIntf.h"

#include <QQuickItem>

namespace calvaro::quick {

TGUISelectableList::TGUISelectableList(QQuickItem* combo)
    : combo_(combo) {}

QStringList TGUISelectableList::ItemsOf(const QQuickItem& combo) {
    // The combo box's model is the list of texts that AddItem and ClearItems give it.
    return combo.property("model").toStringList();
}

int TGUISelectableList::GetItemIndex() {
    return combo_->property("currentIndex").toInt();
}

void TGUISelectableList::SetItemIndex(int index) {
    combo_->setProperty("currentIndex", index);
}

void TGUISelectableList::AddItem(const std::u16string& text) {
    // A ComboBox given a new model selects its first item, or none; the selection must stay
    // as it was.
    const int selected = GetItemIndex();
    combo_->setProperty("model", ItemsOf(*combo_) << QString::fromStdU16String(text));
    SetItemIndex(selected);
}

void TGUISelectableList::ClearItems() {
    combo_->setProperty("model", QStringList());
    SetItemIndex(-1);
}

} // namespace calvaro::quick
