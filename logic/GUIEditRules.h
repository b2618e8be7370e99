#pragma once

#include "logic/GUIControlsIntf.h"
#include "rtl/InterfacedObject.h"

namespace calvaro {

// The conversions of a text box, written once for every text box: they work through the
// box's own GetText and SetText, so an adapter supplies only the four operations that move
// a text or a flag to or from its control.
class TGUIEditRules : public rtl::TInterfacedObject<IGUIEdit> {
public:
    // Fail with Exception: "<text>" is not a valid integer.
    std::int32_t GetAsInteger() final;
    // Fail with Exception: "<text>" is not a valid float.
    rtl::Extended GetAsFloat() final;
    // The strict conversion: fails with EConvertError and its own message.
    std::int32_t GetTextAsInteger() final;
    void SetTextAsinteger(std::int32_t value) final;
    // Fail with Exception: "<text>" is not a valid float number.
    rtl::Extended GetTextAsFloat() final;

protected:
    TGUIEditRules() = default;

private:
    rtl::Extended ToFloat(std::u16string_view messageTail);
    [[noreturn]] void RaiseNotANumber(std::u16string_view messageTail);
};

} // namespace calvaro
