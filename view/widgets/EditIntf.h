#pragma once

#include "logic/GUIEditRules.h"

class QLineEdit;

namespace calvaro::widgets {

// A single-line text box behind IGUIEdit. Keeps no state besides the box, which it does not
// own: every operation reads or writes the box at once, and destruction leaves it alone.
class TGUIEdit : public TGUIEditRules {
public:
    explicit TGUIEdit(QLineEdit* edit);

    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    void SetReadOnly(bool readOnly) override;
    void SetVisible(bool visible) override;

private:
    QLineEdit* const edit_;
};

} // namespace calvaro::widgets
