/*
 * Carries out the list rules' basic steps on the state that QML binds to.
 */
#include "view/quick/SelectableListIntf.h"

#include "view/quick/ControlStates.h"

namespace calvaro::quick {

TGUISelectableList::TGUISelectableList(TListState* list)
    : list_(list) {}

int TGUISelectableList::GetItemIndex() {
    return list_->CurrentIndex();
}

void TGUISelectableList::SetItemIndex(int index) {
    list_->SetCurrentIndex(index);
}

void TGUISelectableList::AddItem(const std::u16string& text) {
    list_->AddItem(QString::fromStdU16String(text));
}

void TGUISelectableList::ClearItems() {
    // Also puts the index back to -1, so a selection wanted afterwards must be set again.
    list_->ClearItems();
}

} // namespace calvaro::quick
