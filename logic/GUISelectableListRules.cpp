/*
 * Keeps a list of pairs in step with the items of a control, so that one position addresses both.
 * Setters search the pairs and pass the position found to the control; getters go the other way,
 * from the control's position to the pair.
 */
#include "logic/GUISelectableListRules.h"

#include "rtl/Exception.h"

namespace calvaro {

template <class Field>
int TGUISelectableListRules::IndexOf(const std::u16string& text, Field field) const {
    // The first match wins, so a later pair with the same field cannot be selected by text.
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if ((pairs_[i].get()->*field)() == text)
            return static_cast<int>(i);
    return -1;
}

void TGUISelectableListRules::SetText(const std::u16string& text) {
    SetItemIndex(IndexOf(text, &ISSKeyValue::GetValue));
}

std::u16string TGUISelectableListRules::GetText() {
    return GetSelected()->GetValue();
}

void TGUISelectableListRules::SetValue(const std::u16string& value) {
    SetItemIndex(IndexOf(value, &ISSKeyValue::GetKey));
}

std::u16string TGUISelectableListRules::GetValue() {
    return GetSelected()->GetKey();
}

rtl::IntfPtr<ISSKeyValue> TGUISelectableListRules::GetSelected() {
    const int index = GetItemIndex();
    // With two pairs, positions 0 and 1 pass while -1 and 2 throw.
    if (index < 0 || static_cast<std::size_t>(index) >= pairs_.size())
        throw rtl::EArgumentOutOfRangeException();
    return pairs_[static_cast<std::size_t>(index)];
}

void TGUISelectableListRules::AddPair(const std::u16string& key, const std::u16string& value) {
    pairs_.push_back(TSSKeyValue::NewPair(key, value));
    AddItem(pairs_.back()->GetValue());
}

void TGUISelectableListRules::Clear() {
    ClearItems();
    pairs_.clear();
}

} // namespace calvaro
