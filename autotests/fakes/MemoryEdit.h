#pragma once

#include "logic/GUIEditRules.h"

namespace calvaro::fakes {

// A text box in memory, with the conversions and messages of the real adapter.
class MemoryEdit : public TGUIEditRules {
public:
    void SetText(const std::u16string& text) override { text_ = text; }
    std::u16string GetText() override { return text_; }
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    void SetVisible(bool visible) override { visible_ = visible; }

    bool ReadOnly() const { return readOnly_; }
    bool Visible() const { return visible_; }
    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
    bool readOnly_ = false;
    bool visible_ = true;
};

} // namespace calvaro::fakes
