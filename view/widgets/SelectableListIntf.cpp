#include "view/widgets/SelectableListIntf.h"

#include <QComboBox>

namespace calvaro::widgets {

TGUISelectableList::TGUISelectableList(QComboBox* combo)
    : combo_(combo) {}

int TGUISelectableList::GetItemIndex() {
    return combo_->currentIndex();
}

void TGUISelectableList::SetItemIndex(int index) {
    combo_->setCurrentIndex(index);
}

void TGUISelectableList::AddItem(const std::u16string& text) {
    // A non-editable combo box selects its first item when it gets one; the selection must
    // stay as it was.
    const int selected = combo_->currentIndex();
    combo_->addItem(QString::fromStdU16String(text));
    combo_->setCurrentIndex(selected);
}

void TGUISelectableList::ClearItems() {
    combo_->clear();
}

} // namespace calvaro::widgets
