#pragma once

#include "rtl/Exception.h"

#include <string>
#include <string_view>

namespace mock {

// A mock was used in a way that it cannot answer: a call without a programmed result,
// an expectation that cannot be registered, a value that does not convert.
class EMockException : public rtl::Exception {
public:
    static constexpr std::u16string_view StaticClassName = u"EMockException";
    using rtl::Exception::Exception;
    std::u16string_view ClassName() const noexcept override { return StaticClassName; }
};

// A verification found calls that differ from the expected ones.
class EMockVerifyException : public EMockException {
public:
    static constexpr std::u16string_view StaticClassName = u"EMockVerifyException";
    using EMockException::EMockException;
    std::u16string_view ClassName() const noexcept override { return StaticClassName; }
};

// A variant value asked for as a kind that it cannot be read as.
class EVariantTypeCastError : public EMockException {
public:
    static constexpr std::u16string_view StaticClassName = u"EVariantTypeCastError";
    using EMockException::EMockException;
    std::u16string_view ClassName() const noexcept override { return StaticClassName; }
};

} // namespace mock
