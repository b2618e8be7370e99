#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace rtl {

// The base of the family of failures that the calculator reports to the user.
// The message is UTF-16; what() gives it as UTF-8.
class Exception : public std::exception {
public:
    static constexpr std::u16string_view StaticClassName = u"Exception";

    explicit Exception(std::u16string message);

    const std::u16string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }
    virtual std::u16string_view ClassName() const noexcept { return StaticClassName; }

private:
    std::u16string message_;
    std::string utf8_;
};

#define RTL_DECLARE_EXCEPTION(Name, Base)                                                          \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        static constexpr std::u16string_view StaticClassName = u"" #Name;                          \
        using Base::Base;                                                                          \
        std::u16string_view ClassName() const noexcept override { return StaticClassName; }        \
    }

// A text is not a number.
RTL_DECLARE_EXCEPTION(EConvertError, Exception);
// Hardware-like arithmetic failures.
RTL_DECLARE_EXCEPTION(EExternal, Exception);
RTL_DECLARE_EXCEPTION(EMathError, EExternal);
// Floating-point division by zero.
RTL_DECLARE_EXCEPTION(EZeroDivide, EMathError);
RTL_DECLARE_EXCEPTION(EIntError, EExternal);
// Whole-number division by zero.
RTL_DECLARE_EXCEPTION(EDivByZero, EIntError);

// A position outside a list.
class EArgumentOutOfRangeException : public Exception {
public:
    static constexpr std::u16string_view StaticClassName = u"EArgumentOutOfRangeException";
    EArgumentOutOfRangeException()
        : Exception(u"Argument out of range") {}
    using Exception::Exception;
    std::u16string_view ClassName() const noexcept override { return StaticClassName; }
};

// An object was asked for a contract that it does not support.
class EIntfCastError : public Exception {
public:
    static constexpr std::u16string_view StaticClassName = u"EIntfCastError";
    EIntfCastError()
        : Exception(u"Interface not supported") {}
    using Exception::Exception;
    std::u16string_view ClassName() const noexcept override { return StaticClassName; }
};

} // namespace rtl
