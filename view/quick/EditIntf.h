#pragma once

#include "logic/GUIEditRules.h"

namespace calvaro::quick {

class TTextBoxState;

// A text box of the Qt Quick window behind IGUIEdit, over the state that its QML binds to.
// Keeps no state besides that, which it does not own: every operation reads or writes it at
// once, and destruction leaves it alone.
class TGUIEdit : public TGUIEditRules {
public:
    explicit TGUIEdit(TTextBoxState* box);

    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    void SetReadOnly(bool readOnly) override;
    void SetVisible(bool visible) override;

private:
    TTextBoxState* const box_;
};

} // namespace calvaro::quick
