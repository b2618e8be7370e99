#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/InterfacedObject.h"

class QLineEdit;

namespace calvaro {

// A single-line text box behind IGUIEdit. Keeps no state besides the box, which it does not
// own: every operation reads or writes the box at once, and destruction leaves it alone.
class TGUIEdit : public rtl::TInterfacedObject<IGUIEdit> {
public:
    explicit TGUIEdit(QLineEdit* edit);

    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    std::int32_t GetAsInteger() override;
    rtl::Extended GetAsFloat() override;
    void SetReadOnly(bool readOnly) override;
    void SetVisible(bool visible) override;
    std::int32_t GetTextAsInteger() override;
    void SetTextAsinteger(std::int32_t value) override;
    rtl::Extended GetTextAsFloat() override;

private:
    rtl::Extended ToFloat(std::u16string_view messageTail);

    QLineEdit* const edit_;
};

} // namespace calvaro
