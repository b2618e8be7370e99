#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/InterfacedObject.h"

#include <vector>

class QComboBox;

namespace calvaro {

// A pick-only drop-down list behind IGUISelectableList. The combo box holds only texts, so
// the pairs are kept here, in step with its items; the selection lives in the combo box
// alone. The combo box is not owned: destruction leaves its items and selection alone.
class TGUISelectableList : public rtl::TInterfacedObject<IGUISelectableList> {
public:
    explicit TGUISelectableList(QComboBox* combo);

    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    void SetValue(const std::u16string& value) override;
    std::u16string GetValue() override;
    rtl::IntfPtr<ISSKeyValue> GetSelected() override;
    void AddPair(const std::u16string& key, const std::u16string& value) override;
    void Clear() override;

private:
    // Position of the first pair whose field equals text, -1 when none does.
    template <class Field> int IndexOf(const std::u16string& text, Field field) const;

    std::vector<rtl::IntfPtr<ISSKeyValue>> pairs_;
    QComboBox* const combo_;
};

} // namespace calvaro
