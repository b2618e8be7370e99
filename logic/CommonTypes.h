#pragma once

#include "rtl/InterfacedObject.h"
#include "rtl/IntfPtr.h"

#include <string>

namespace calvaro {

// A key/value pair of texts. In the operator list the key is the operator sign and the
// value is the name the user sees.
class ISSKeyValue : public rtl::IInterface {
public:
    static constexpr rtl::TGUID IID = rtl::Guid("{F1765157-12BA-4477-8787-1E7498EAEF49}");

    virtual std::u16string GetKey() = 0;
    virtual std::u16string GetValue() = 0;
    virtual void SetKey(const std::u16string& key) = 0;
    virtual void SetValue(const std::u16string& value) = 0;

protected:
    ~ISSKeyValue() = default;
};

class TSSKeyValue : public rtl::TInterfacedObject<ISSKeyValue> {
public:
    TSSKeyValue() = default;

    // A filled pair; the caller receives the only reference.
    static rtl::IntfPtr<ISSKeyValue> NewPair(const std::u16string& key,
                                             const std::u16string& value);

    std::u16string GetKey() override { return key_; }
    std::u16string GetValue() override { return value_; }
    void SetKey(const std::u16string& key) override { key_ = key; }
    void SetValue(const std::u16string& value) override { value_ = value; }

private:
    std::u16string key_;
    std::u16string value_;
};

} // namespace calvaro
