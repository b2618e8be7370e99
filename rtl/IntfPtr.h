#pragma once

#include "rtl/IInterface.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace calvaro::rtl {

// A reference to a U converts to a reference to a T: U is T or a contract derived from it.
template <class U, class T>
concept PointerConvertibleTo = std::convertible_to<U*, T*>;

// A counted reference to a contract: the only code that calls _AddRef and _Release.
// Taking a raw pointer takes a reference, as the first reference to a new object does.
template <class T> class IntfPtr {
public:
    IntfPtr() noexcept = default;
    IntfPtr(std::nullptr_t) noexcept {}
    explicit IntfPtr(T* p) noexcept
        : p_(p) {
        if (p_)
            p_->_AddRef();
    }
    IntfPtr(const IntfPtr& other) noexcept
        : IntfPtr(other.p_) {}
    IntfPtr(IntfPtr&& other) noexcept
        : p_(std::exchange(other.p_, nullptr)) {}
    template <PointerConvertibleTo<T> U>
    IntfPtr(const IntfPtr<U>& other) noexcept
        : IntfPtr(other.get()) {}
    template <PointerConvertibleTo<T> U>
    IntfPtr(IntfPtr<U>&& other) noexcept
        : p_(other.detach()) {}

    ~IntfPtr() { reset(); }

    IntfPtr& operator=(IntfPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    // Takes over a reference that was already counted (as QueryInterface hands out).
    static IntfPtr Adopt(T* p) noexcept {
        IntfPtr result;
        result.p_ = p;
        return result;
    }
    // Gives up the reference without releasing it.
    [[nodiscard]] T* detach() noexcept { return std::exchange(p_, nullptr); }

    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr))
            p->_Release();
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    friend bool operator==(const IntfPtr& a, const IntfPtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const IntfPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Makes an object of class T and takes the first reference to it as contract I.
template <class I, class T, class... Args> IntfPtr<I> MakeIntf(Args&&... args) {
    return IntfPtr<I>(new T(std::forward<Args>(args)...));
}

} // namespace calvaro::rtl
