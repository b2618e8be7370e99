#pragma once

#include "logic/GUIEditRules.h"

class QQuickItem;

namespace calvaro::quick {

// A QML TextField behind IGUIEdit. Keeps no state besides the field, which it does not own:
// every operation reads or writes the field's properties at once, and destruction leaves it
// alone.
class TGUIEdit : public TGUIEditRules {
public:
    explicit TGUIEdit(QQuickItem* field);

    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    void SetReadOnly(bool readOnly) override;
    void SetVisible(bool visible) override;

private:
    QQuickItem* const field_;
};

} // namespace calvaro::quick
