#include "testlib/mock/Variant.h"

#include "rtl/Exception.h"
#include "rtl/FloatParsing.h"
#include "rtl/IntegerText.h"
#include "rtl/Utf.h"
#include "testlib/mock/MockExceptions.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mock {

namespace {

const char16_t* KindName(TVariant::Kind kind) {
    switch (kind) {
    case TVariant::Kind::Null:
        return u"Null";
    case TVariant::Kind::Text:
        return u"Text";
    case TVariant::Kind::Integer:
        return u"Integer";
    case TVariant::Kind::Boolean:
        return u"Boolean";
    case TVariant::Kind::Double:
        return u"Double";
    case TVariant::Kind::Currency:
        return u"Currency";
    case TVariant::Kind::Interface:
        return u"Interface";
    }
    return u"?";
}

bool IsNumber(TVariant::Kind kind) {
    return kind == TVariant::Kind::Integer || kind == TVariant::Kind::Double ||
           kind == TVariant::Kind::Currency;
}

// A whole number in range, or nothing.
bool ToInt32(long double value, std::int32_t& out) {
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(value) != value)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

void TVariant::CastError(const char16_t* into) const {
    throw EVariantTypeCastError(u"Could not convert variant of type (" +
                                std::u16string(KindName(kind_)) + u") into type (" + into + u")");
}

std::u16string TVariant::AsText() const {
    switch (kind_) {
    case Kind::Text:
        return text_;
    case Kind::Integer:
        return rtl::IntToStr(integer_);
    case Kind::Boolean:
        return boolean_ ? u"True" : u"False";
    default:
        CastError(u"Text");
    }
}

std::int32_t TVariant::AsInteger() const {
    std::int32_t value = 0;
    switch (kind_) {
    case Kind::Integer:
        return integer_;
    case Kind::Text:
        return rtl::StrToInt(text_);
    case Kind::Double:
        if (ToInt32(double_, value))
            return value;
        break;
    case Kind::Currency:
        if (currency_.Scaled() % TCurrency::Scale == 0 &&
            ToInt32(static_cast<long double>(currency_.Scaled() / TCurrency::Scale), value))
            return value;
        break;
    default:
        break;
    }
    CastError(u"Integer");
}

rtl::Extended TVariant::AsExtended() const {
    switch (kind_) {
    case Kind::Integer:
        return integer_;
    case Kind::Double:
        return double_;
    case Kind::Currency:
        return currency_.ToExtended();
    case Kind::Text: {
        rtl::Extended value = 0;
        if (rtl::TryStrToFloat(text_, value))
            return value;
        throw rtl::EConvertError(u"'" + text_ + u"' is not a valid floating point value");
    }
    default:
        CastError(u"Extended");
    }
}

rtl::IInterface* TVariant::AsInterface() const {
    if (kind_ != Kind::Interface)
        CastError(u"Interface");
    return interface_;
}

std::u16string TVariant::ToString() const {
    switch (kind_) {
    case Kind::Null:
        return u"Null";
    case Kind::Text:
        return u"'" + text_ + u"'";
    case Kind::Integer:
        return rtl::IntToStr(integer_);
    case Kind::Boolean:
        return boolean_ ? u"True" : u"False";
    case Kind::Double: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", double_);
        return rtl::Utf8ToUtf16(buffer);
    }
    case Kind::Currency:
        return currency_.ToString();
    case Kind::Interface: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "(interface %p)", static_cast<void*>(interface_));
        return rtl::Utf8ToUtf16(buffer);
    }
    }
    return {};
}

bool operator==(const TVariant& a, const TVariant& b) noexcept {
    using Kind = TVariant::Kind;
    if (IsNumber(a.kind_) && IsNumber(b.kind_)) {
        // Every pair compares exactly, except a currency against a double: there the
        // currency's nearest double stands for it, so that currency 3.33 equals 3.33.
        if (a.kind_ == b.kind_) {
            switch (a.kind_) {
            case Kind::Integer:
                return a.integer_ == b.integer_;
            case Kind::Double:
                return a.double_ == b.double_;
            default:
                return a.currency_ == b.currency_;
            }
        }
        const TVariant& x = a.kind_ < b.kind_ ? a : b; // Integer < Double < Currency
        const TVariant& y = a.kind_ < b.kind_ ? b : a;
        if (x.kind_ == Kind::Integer && y.kind_ == Kind::Double)
            return static_cast<double>(x.integer_) == y.double_;
        if (x.kind_ == Kind::Integer)
            return static_cast<std::int64_t>(x.integer_) * TCurrency::Scale == y.currency_.Scaled();
        return x.double_ == y.currency_.ToDouble();
    }
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case Kind::Null:
        return true;
    case Kind::Text:
        return a.text_ == b.text_;
    case Kind::Boolean:
        return a.boolean_ == b.boolean_;
    case Kind::Interface:
        return a.interface_ == b.interface_;
    default:
        return false;
    }
}

} // namespace mock
