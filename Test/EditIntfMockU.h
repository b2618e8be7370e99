#pragma once

#include "logic/GUIControlsIntf.h"
#include "testlib/mock/Mock.h"

namespace calvaro {

// Stands in for a text box: records every call, hands over the text, booleans and number
// it is given, and answers with the programmed results.
class TGUIEditMock final : public mock::TMock<IGUIEdit> {
public:
    void SetText(const std::u16string& text) override;
    std::u16string GetText() override;
    std::int32_t GetAsInteger() override;
    rtl::Extended GetAsFloat() override;
    void SetReadOnly(bool readOnly) override;
    void SetVisible(bool visible) override;
    std::int32_t GetTextAsInteger() override;
    void SetTextAsinteger(std::int32_t value) override;
    rtl::Extended GetTextAsFloat() override;
};

} // namespace calvaro
