#pragma once

#include "rtl/Extended.h"
#include "rtl/IInterface.h"
#include "testlib/mock/Currency.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace calvaro::mock {

// 32-bit and smaller whole numbers; an unsigned 32-bit number does not fit, and neither
// booleans nor characters are numbers.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                      !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> &&
                      (sizeof(T) < sizeof(std::int32_t) ||
                       (sizeof(T) == sizeof(std::int32_t) && std::is_signed_v<T>));

// A value handed to or by a mock: an argument, a programmed result, or null (nothing
// programmed; as an expected argument, any value). Numbers compare by value across their
// kinds; a contract reference compares by identity and keeps nothing alive.
class TVariant {
public:
    // In the order of the alternatives that hold them.
    enum class Kind { Null, Text, Integer, Boolean, Double, Currency, Interface };

    TVariant() = default;
    TVariant(std::nullptr_t) {}
    TVariant(std::u16string text)
        : value_(std::move(text)) {}
    TVariant(const char16_t* text)
        : TVariant(std::u16string(text)) {}
    template <WholeNumber T>
    TVariant(T value)
        : value_(static_cast<std::int32_t>(value)) {}
    TVariant(bool value)
        : value_(value) {}
    TVariant(double value)
        : value_(value) {}
    TVariant(TCurrency value)
        : value_(value) {}
    // Keeps the raw reference only: the object's lifetime is its owner's business.
    explicit TVariant(rtl::IInterface* reference)
        : value_(reference) {}
    // Any other pointer would silently become a boolean.
    template <class T> TVariant(T*) = delete;

    Kind GetKind() const noexcept { return static_cast<Kind>(value_.index()); }
    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(value_); }

    // The conversions a mock applies to its programmed result; a value that does not
    // convert raises EVariantTypeCastError (EConvertError for a text that is no number).
    std::u16string AsText() const;
    std::int32_t AsInteger() const;
    rtl::Extended AsExtended() const;
    rtl::IInterface* AsInterface() const;

    // For messages: texts quoted, numbers in decimal, True/False, Null.
    std::u16string ToString() const;

    friend bool operator==(const TVariant& a, const TVariant& b) noexcept;

private:
    [[noreturn]] void CastError(const char16_t* into) const;

    using Value = std::variant<std::monostate, std::u16string, std::int32_t, bool, double,
                               TCurrency, rtl::IInterface*>;
    template <Kind K, class T>
    static constexpr bool Holds =
        std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(K), Value>, T>;
    static_assert(std::variant_size_v<Value> == static_cast<std::size_t>(Kind::Interface) + 1 &&
                  Holds<Kind::Null, std::monostate> && Holds<Kind::Text, std::u16string> &&
                  Holds<Kind::Integer, std::int32_t> && Holds<Kind::Boolean, bool> &&
                  Holds<Kind::Double, double> && Holds<Kind::Currency, TCurrency> &&
                  Holds<Kind::Interface, rtl::IInterface*>);

    Value value_;
};

} // namespace calvaro::mock
