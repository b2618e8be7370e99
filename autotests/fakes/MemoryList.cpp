/*
 * Selection is a position found by linear search, by value or by key: the first match wins, and a
 * miss leaves -1, on which GetSelected throws.
 */
#include "autotests/fakes/MemoryList.h"

#include "rtl/Exception.h"

namespace calvaro::fakes {

void MemoryList::SetText(const std::u16string& text) {
    selected_ = -1;
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i]->GetValue() == text) {
            selected_ = static_cast<int>(i);
            return;
        }
}

void MemoryList::SetValue(const std::u16string& value) {
    selected_ = -1;
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i]->GetKey() == value) {
            selected_ = static_cast<int>(i);
            return;
        }
}

rtl::IntfPtr<ISSKeyValue> MemoryList::GetSelected() {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= pairs_.size())
        throw rtl::EArgumentOutOfRangeException();
    return pairs_[static_cast<std::size_t>(selected_)];
}

void MemoryList::AddPair(const std::u16string& key, const std::u16string& value) {
    pairs_.push_back(TSSKeyValue::NewPair(key, value));
}

// Without the reset, a pair added later at the old position would count as selected.
void MemoryList::Clear() {
    selected_ = -1;
    pairs_.clear();
}

} // namespace calvaro::fakes
