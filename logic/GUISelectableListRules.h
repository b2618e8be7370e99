#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/InterfacedObject.h"

#include <vector>

namespace calvaro {

// The pairs and the selection rules of a drop-down list, written once for every list: the
// pairs are kept here, in the order of the control's items, and the selection lives in the
// control alone, so an adapter supplies only the four operations that move an item text or
// a position to or from its control.
class TGUISelectableListRules : public rtl::TInterfacedObject<IGUISelectableList> {
public:
    // Selects the first pair whose Value equals the text, none when no pair does.
    void SetText(const std::u16string& text) final;
    std::u16string GetText() final;
    // Selects the first pair whose Key equals the text, none when no pair does.
    void SetValue(const std::u16string& value) final;
    std::u16string GetValue() final;
    // The list's own pair at the control's position; EArgumentOutOfRangeException when that
    // position is no pair's.
    rtl::IntfPtr<ISSKeyValue> GetSelected() final;
    // The pair first, then the item showing its Value.
    void AddPair(const std::u16string& key, const std::u16string& value) final;
    // The items first, then the pairs.
    void Clear() final;

protected:
    TGUISelectableListRules() = default;

    // The position of the control's selected item, -1 for none.
    virtual int GetItemIndex() = 0;
    // Selects the item at the position; -1 selects none.
    virtual void SetItemIndex(int index) = 0;
    // Appends an item showing the text and leaves the selection as it was.
    virtual void AddItem(const std::u16string& text) = 0;
    // Removes every item; afterwards no item is selected.
    virtual void ClearItems() = 0;

    const std::vector<rtl::IntfPtr<ISSKeyValue>>& Pairs() const { return pairs_; }

private:
    // Position of the first pair whose field equals text, -1 when none does.
    template <class Field> int IndexOf(const std::u16string& text, Field field) const;

    std::vector<rtl::IntfPtr<ISSKeyValue>> pairs_;
};

} // namespace calvaro
