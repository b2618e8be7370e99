#pragma once

#include "logic/GUIEditRules.h"

#include <windows.h>

namespace calvaro::win32 {

// A single-line EDIT control behind IGUIEdit. Keeps no state besides the control, which it
// does not own: every operation reads or writes the control at once, and destruction leaves
// it alone.
class TGUIEdit : public TGUIEditRules {
public:
    explicit TGUIEdit(HWND edit);

    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    void SetReadOnly(bool readOnly) override;
    void SetVisible(bool visible) override;

private:
    const HWND edit_;
};

} // namespace calvaro::win32
