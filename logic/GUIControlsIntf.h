#pragma once

#include "logic/CommonTypes.h"
#include "rtl/Extended.h"
#include "rtl/IntfPtr.h"

#include <cstdint>
#include <string>

namespace calvaro {

// Marks the control contracts as belonging together; never asked for by identifier.
class IGUIBaseInterface : public rtl::IInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{F0B7F031-9302-415E-8545-1FE20A365840}");

protected:
    ~IGUIBaseInterface() = default;
};

// A single-line text box.
class IGUIEdit : public IGUIBaseInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{FE2D56FB-0CFB-4B33-9B56-0A523B235D37}");

    virtual void SetText(const std::u16string& text) = 0;
    virtual std::u16string GetText() = 0;
    virtual std::int32_t GetAsInteger() = 0;
    virtual rtl::Extended GetAsFloat() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::int32_t GetTextAsInteger() = 0;
    // The lower-case i is part of the contract's name.
    virtual void SetTextAsinteger(std::int32_t value) = 0;
    virtual rtl::Extended GetTextAsFloat() = 0;

protected:
    ~IGUIEdit() = default;
};

// A drop-down list whose items are key/value pairs: the item's text is the pair's Value,
// the item's value is the pair's Key. GetText, GetValue and GetSelected need a selection.
class IGUISelectableList : public IGUIBaseInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{EEFE5C52-94C3-464B-80F2-05E443B0F0F6}");

    virtual void SetText(const std::u16string& text) = 0;
    virtual std::u16string GetText() = 0;
    virtual void SetValue(const std::u16string& value) = 0;
    virtual std::u16string GetValue() = 0;
    virtual rtl::IntfPtr<ISSKeyValue> GetSelected() = 0;
    virtual void AddPair(const std::u16string& key, const std::u16string& value) = 0;
    virtual void Clear() = 0;

protected:
    ~IGUISelectableList() = default;
};

} // namespace calvaro
