#pragma once

#include "rtl/IInterface.h"

#include <cstdint>

namespace calvaro::rtl {

namespace detail {

// Answers for IInterface and for exactly the contracts listed, nothing else:
// a base contract of a listed one is not answered unless it is listed too.
template <class First, class... Rest, class Self>
bool QueryAmong(Self* self, const TGUID& iid, void** obj) noexcept {
    if (iid == IInterface::IID) {
        *obj = static_cast<IInterface*>(static_cast<First*>(self));
        return true;
    }
    bool found = false;
    auto tryOne = [&]<class I>() {
        if (!found && iid == I::IID) {
            *obj = static_cast<I*>(self);
            found = true;
        }
    };
    tryOne.template operator()<First>();
    (tryOne.template operator()<Rest>(), ...);
    if (!found)
        *obj = nullptr;
    return found;
}

} // namespace detail

// The base of reference-counted objects that implement the contracts Intfs.
// The count starts at zero; the release that brings it back to zero destroys the object.
template <class... Intfs> class TInterfacedObject : public Intfs... {
    static_assert(sizeof...(Intfs) > 0, "list the contracts that the class implements");

public:
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;

    bool QueryInterface(const TGUID& iid, void** obj) noexcept override {
        if (!detail::QueryAmong<Intfs...>(this, iid, obj))
            return false;
        _AddRef();
        return true;
    }
    std::int32_t _AddRef() noexcept override { return ++refCount_; }
    std::int32_t _Release() noexcept override {
        const std::int32_t count = --refCount_;
        if (count == 0)
            delete this;
        return count;
    }

    std::int32_t RefCount() const noexcept { return refCount_; }

protected:
    TInterfacedObject() = default;
    virtual ~TInterfacedObject() = default;

private:
    std::int32_t refCount_ = 0;
};

} // namespace calvaro::rtl
