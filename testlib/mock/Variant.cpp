#include "testlib/mock/Variant.h"

#include "rtl/Exception.h"
#include "rtl/FloatParsing.h"
#include "rtl/IntegerText.h"
#include "rtl/Utf.h"
#include "testlib/mock/MockExceptions.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace calvaro::mock {

namespace {

// A visitor from lambdas: one for each alternative that converts, a generic one for the rest.
// An alternative that would need a conversion to reach a typed lambda (a boolean to a whole
// number, say) matches the generic one better, so it cannot slip into the wrong lambda.
template <class... Lambdas> struct Overloaded : Lambdas... { using Lambdas::operator()...; };

constexpr const char16_t* kKindNames[] = {u"Null",   u"Text",     u"Integer",  u"Boolean",
                                          u"Double", u"Currency", u"Interface"};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(TVariant::Kind::Interface) + 1);

template <class T>
concept Number =
    std::same_as<T, std::int32_t> || std::same_as<T, double> || std::same_as<T, TCurrency>;

// Numbers of two different kinds compare exactly, except a currency against a double: there
// the currency's nearest double stands for it, so that currency 3.33 equals 3.33.
bool SameNumber(std::int32_t x, double y) {
    return static_cast<double>(x) == y;
}
bool SameNumber(std::int32_t x, TCurrency y) {
    return static_cast<std::int64_t>(x) * TCurrency::Scale == y.Scaled();
}
bool SameNumber(double x, TCurrency y) {
    return x == y.ToDouble();
}
template <Number X, Number Y> bool SameNumber(X x, Y y) {
    return SameNumber(y, x); // the other order
}

// A whole number in range, or nothing.
std::optional<std::int32_t> ToInt32(long double value) {
    // Written so that a NaN, which compares false with everything, is out of range too.
    constexpr long double min = std::numeric_limits<std::int32_t>::min();
    constexpr long double max = std::numeric_limits<std::int32_t>::max();
    const bool inRange = value >= min && value <= max;
    if (!inRange || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::u16string Printed(const char* format, auto value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return rtl::Utf8ToUtf16(buffer);
}

} // namespace

void TVariant::CastError(const char16_t* into) const {
    throw EVariantTypeCastError(u"Could not convert variant of type (" +
                                std::u16string(kKindNames[value_.index()]) + u") into type (" +
                                into + u")");
}

std::u16string TVariant::AsText() const {
    return std::visit(Overloaded{
                          [](const std::u16string& text) { return text; },
                          [](std::int32_t integer) { return rtl::IntToStr(integer); },
                          [](bool boolean) { return std::u16string(boolean ? u"True" : u"False"); },
                          [this](const auto&) -> std::u16string { CastError(u"Text"); },
                      },
                      value_);
}

std::int32_t TVariant::AsInteger() const {
    const std::optional<std::int32_t> value =
        std::visit(Overloaded{
                       [](std::int32_t integer) -> std::optional<std::int32_t> { return integer; },
                       [](const std::u16string& text) -> std::optional<std::int32_t> {
                           return rtl::StrToInt(text);
                       },
                       [](double number) { return ToInt32(number); },
                       [](TCurrency currency) -> std::optional<std::int32_t> {
                           if (currency.Scaled() % TCurrency::Scale != 0)
                               return std::nullopt;
                           const std::int64_t whole =
                               currency.Scaled() / TCurrency::Scale; // exact here
                           return ToInt32(static_cast<long double>(whole));
                       },
                       [](const auto&) -> std::optional<std::int32_t> { return std::nullopt; },
                   },
                   value_);
    if (!value)
        CastError(u"Integer");
    return *value;
}

rtl::Extended TVariant::AsExtended() const {
    return std::visit(Overloaded{
                          [](std::int32_t integer) -> rtl::Extended { return integer; },
                          [](double number) -> rtl::Extended { return number; },
                          [](TCurrency currency) { return currency.ToExtended(); },
                          [](const std::u16string& text) {
                              rtl::Extended value = 0;
                              if (rtl::TryStrToFloat(text, value))
                                  return value;
                              throw rtl::EConvertError(u"'" + text +
                                                       u"' is not a valid floating point value");
                          },
                          [this](const auto&) -> rtl::Extended { CastError(u"Extended"); },
                      },
                      value_);
}

rtl::IInterface* TVariant::AsInterface() const {
    if (const auto* reference = std::get_if<rtl::IInterface*>(&value_))
        return *reference;
    CastError(u"Interface");
}

std::u16string TVariant::ToString() const {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::u16string { return u"Null"; },
            [](const std::u16string& text) { return u"'" + text + u"'"; },
            [](std::int32_t integer) { return rtl::IntToStr(integer); },
            [](bool boolean) -> std::u16string { return boolean ? u"True" : u"False"; },
            [](double number) { return Printed("%.17g", number); },
            [](TCurrency currency) { return currency.ToString(); },
            [](rtl::IInterface* reference) {
                return Printed("(interface %p)", static_cast<void*>(reference));
            },
        },
        value_);
}

// std::visit throws only on a valueless variant, which no alternative here can leave behind.
// NOLINTNEXTLINE(bugprone-exception-escape)
bool operator==(const TVariant& a, const TVariant& b) noexcept {
    return std::visit(
        []<class X, class Y>(const X& x, const Y& y) {
            if constexpr (std::is_same_v<X, Y>)
                return x == y;
            else if constexpr (Number<X> && Number<Y>)
                return SameNumber(x, y);
            else
                return false;
        },
        a.value_, b.value_);
}

} // namespace calvaro::mock
