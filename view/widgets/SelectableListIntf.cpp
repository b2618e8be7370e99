#include "view/widgets/SelectableListIntf.h"

#include "rtl/Exception.h"

#include <QComboBox>

namespace calvaro {

TGUISelectableList::TGUISelectableList(QComboBox* combo)
    : combo_(combo) {}

template <class Field>
int TGUISelectableList::IndexOf(const std::u16string& text, Field field) const {
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if ((pairs_[i].get()->*field)() == text)
            return static_cast<int>(i);
    return -1;
}

void TGUISelectableList::SetText(const std::u16string& text) {
    combo_->setCurrentIndex(IndexOf(text, &ISSKeyValue::GetValue));
}

std::u16string TGUISelectableList::GetText() {
    return GetSelected()->GetValue();
}

void TGUISelectableList::SetValue(const std::u16string& value) {
    combo_->setCurrentIndex(IndexOf(value, &ISSKeyValue::GetKey));
}

std::u16string TGUISelectableList::GetValue() {
    return GetSelected()->GetKey();
}

rtl::IntfPtr<ISSKeyValue> TGUISelectableList::GetSelected() {
    const int index = combo_->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= pairs_.size())
        throw rtl::EArgumentOutOfRangeException();
    return pairs_[static_cast<std::size_t>(index)];
}

void TGUISelectableList::AddPair(const std::u16string& key, const std::u16string& value) {
    pairs_.push_back(TSSKeyValue::NewPair(key, value));
    // A non-editable combo box selects its first item when it gets one; the selection must
    // stay as it was.
    const int selected = combo_->currentIndex();
    combo_->addItem(QString::fromStdU16String(pairs_.back()->GetValue()));
    combo_->setCurrentIndex(selected);
}

void TGUISelectableList::Clear() {
    combo_->clear();
    pairs_.clear();
}

} // namespace calvaro
