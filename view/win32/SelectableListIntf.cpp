/*
 * Carries out the list operations of TGUISelectableListRules as messages to a combo box, which
 * itself keeps the items and the selection.
 */
#include "view/win32/SelectableListIntf.h"

#include "view/win32/WideText.h"

namespace calvaro::win32 {

TGUISelectableList::TGUISelectableList(HWND combo)
    : combo_(combo) {}

int TGUISelectableList::GetItemIndex() {
    return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0)); // CB_ERR is -1
}

void TGUISelectableList::SetItemIndex(int index) {
    // An index of -1 clears the selection; the parent gets no CBN_SELCHANGE for this message.
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TGUISelectableList::AddItem(const std::u16string& text) {
    // Appended, the list being unsorted; the selection stays.
    SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

void TGUISelectableList::ClearItems() {
    SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
}

} // namespace calvaro::win32
