#pragma once

#include "rtl/Extended.h"
#include "rtl/IInterface.h"
#include "testlib/mock/Currency.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace mock {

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
    enum class Kind { Null, Text, Integer, Boolean, Double, Currency, Interface };

    TVariant() = default;
    TVariant(std::nullptr_t) {}
    TVariant(std::u16string text)
        : kind_(Kind::Text)
        , text_(std::move(text)) {}
    TVariant(const char16_t* text)
        : TVariant(std::u16string(text)) {}
    template <WholeNumber T>
    TVariant(T value)
        : kind_(Kind::Integer)
        , integer_(static_cast<std::int32_t>(value)) {}
    TVariant(bool value)
        : kind_(Kind::Boolean)
        , boolean_(value) {}
    TVariant(double value)
        : kind_(Kind::Double)
        , double_(value) {}
    TVariant(TCurrency value)
        : kind_(Kind::Currency)
        , currency_(value) {}
    // Keeps the raw reference only: the object's lifetime is its owner's business.
    explicit TVariant(rtl::IInterface* reference)
        : kind_(Kind::Interface)
        , interface_(reference) {}
    // Any other pointer would silently become a boolean.
    template <class T> TVariant(T*) = delete;

    Kind GetKind() const noexcept { return kind_; }
    bool IsNull() const noexcept { return kind_ == Kind::Null; }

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

    Kind kind_ = Kind::Null;
    std::u16string text_;
    std::int32_t integer_ = 0;
    bool boolean_ = false;
    double double_ = 0.0;
    TCurrency currency_;
    rtl::IInterface* interface_ = nullptr;
};

} // namespace mock
