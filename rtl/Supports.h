#pragma once

#include "rtl/Exception.h"
#include "rtl/IntfPtr.h"

namespace calvaro::rtl {

// Asks obj for contract I by its identifier; a null reference when it is not supported.
template <class I> IntfPtr<I> Supports(IInterface* obj) noexcept {
    void* out = nullptr;
    if (obj == nullptr || !obj->QueryInterface(I::IID, &out))
        return {};
    return IntfPtr<I>::Adopt(static_cast<I*>(out));
}

template <class I, class U> IntfPtr<I> Supports(const IntfPtr<U>& obj) noexcept {
    return Supports<I>(static_cast<IInterface*>(obj.get()));
}

// As Supports, but a contract that is not supported raises EIntfCastError.
template <class I> IntfPtr<I> QueryIntf(IInterface* obj) {
    IntfPtr<I> result = Supports<I>(obj);
    if (!result)
        throw EIntfCastError();
    return result;
}

template <class I, class U> IntfPtr<I> QueryIntf(const IntfPtr<U>& obj) {
    return QueryIntf<I>(static_cast<IInterface*>(obj.get()));
}

} // namespace calvaro::rtl
