/*
 * Builds a key/value pair through the interface's own setters and hands it out as a counted
 * reference.
 */
#include "logic/CommonTypes.h"

namespace calvaro {

rtl::IntfPtr<ISSKeyValue> TSSKeyValue::NewPair(const std::u16string& key,
                                               const std::u16string& value) {
    auto pair = rtl::MakeIntf<ISSKeyValue, TSSKeyValue>();
    pair->SetKey(key);
    pair->SetValue(value);
    return pair;
}

} // namespace calvaro
