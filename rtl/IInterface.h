#pragma once

#include "rtl/Guid.h"

#include <cstdint>

namespace calvaro::rtl {

// The base of every contract. Its three operations come first in every contract's
// table, in this order. Implementations derive from TInterfacedObject or
// TNoRefCountObject; callers hold references through IntfPtr, which is the only
// code that calls _AddRef and _Release.
class IInterface {
public:
    static constexpr TGUID IID = Guid("{00000000-0000-0000-C000-000000000046}");

    // On success stores a counted reference to this same object, as the contract
    // named by iid, in *obj and returns true; otherwise stores nullptr and returns false.
    virtual bool QueryInterface(const TGUID& iid, void** obj) noexcept = 0;
    virtual std::int32_t _AddRef() noexcept = 0;
    virtual std::int32_t _Release() noexcept = 0;

protected:
    // Objects are destroyed through their own counting, never through a contract.
    ~IInterface() = default;
};

} // namespace calvaro::rtl
