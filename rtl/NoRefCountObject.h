#pragma once

#include "rtl/InterfacedObject.h"

namespace calvaro::rtl {

// The base of objects that implement contracts but count no references: adding and
// releasing return -1 and change nothing. Whoever makes such an object frees it.
template <class... Intfs> class TNoRefCountObject : public Intfs... {
    static_assert(sizeof...(Intfs) > 0, "list the contracts that the class implements");

public:
    TNoRefCountObject() = default;
    TNoRefCountObject(const TNoRefCountObject&) = delete;
    TNoRefCountObject& operator=(const TNoRefCountObject&) = delete;
    virtual ~TNoRefCountObject() = default;

    bool QueryInterface(const TGUID& iid, void** obj) noexcept override {
        return detail::QueryAmong<Intfs...>(this, iid, obj);
    }
    std::int32_t _AddRef() noexcept override { return -1; }
    std::int32_t _Release() noexcept override { return -1; }
};

} // namespace calvaro::rtl
