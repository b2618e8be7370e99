#pragma once

#include "rtl/Exception.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace calvaro::testkit {

// A class of the family as a value: what a raising check expects, what a mock raises.
class ExceptionClass {
public:
    template <class E> static constexpr ExceptionClass Of() noexcept {
        static_assert(std::is_base_of_v<rtl::Exception, E>);
        return ExceptionClass(
            E::StaticClassName,
            [](const rtl::Exception& e) noexcept {
                if constexpr (std::is_same_v<E, rtl::Exception>)
                    return true; // every member of the family
                else
                    return dynamic_cast<const E*>(&e) != nullptr;
            },
            [](std::u16string message) { throw E(std::move(message)); });
    }

    // The name that ExceptionClassName gives an exception of this very class.
    std::u16string_view Name() const noexcept { return name_; }
    // True for an exception of this class or of a class derived from it.
    bool IsInstance(const rtl::Exception& e) const noexcept { return isInstance_(e); }
    // Raises a new exception of this class with the given message.
    [[noreturn]] void Raise(std::u16string message = {}) const;

    friend bool operator==(const ExceptionClass& a, const ExceptionClass& b) noexcept {
        return a.name_ == b.name_;
    }

private:
    using IsInstanceFn = bool (*)(const rtl::Exception&) noexcept;
    using RaiseFn = void (*)(std::u16string);
    constexpr ExceptionClass(std::u16string_view name, IsInstanceFn isInstance, RaiseFn raise)
        : name_(name)
        , isInstance_(isInstance)
        , raise_(raise) {}

    std::u16string_view name_;
    IsInstanceFn isInstance_;
    RaiseFn raise_;
};

} // namespace calvaro::testkit
