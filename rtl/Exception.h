#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace calvaro::rtl {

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

// Declares a member of the family from its name (which is also its class name in reports), its
// base and, for a class that has one, the message of an exception raised without one. The base
// may be qualified (rtl::Exception), so its constructors are inherited through an alias.
#define RTL_DECLARE_EXCEPTION(Name, Base, ...)                                                     \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        static constexpr std::u16string_view StaticClassName = u"" #Name;                          \
        using Inherited = Base;                                                                    \
        using Inherited::Inherited;                                                                \
        __VA_OPT__(Name() : Base(__VA_ARGS__){})                                                   \
        std::u16string_view ClassName() const noexcept override { return StaticClassName; }        \
    }

// A text is not a number.
RTL_DECLARE_EXCEPTION(EConvertError, Exception);
// A position outside a list.
RTL_DECLARE_EXCEPTION(EArgumentOutOfRangeException, Exception, u"Argument out of range");
// An object was asked for a contract that it does not support.
RTL_DECLARE_EXCEPTION(EIntfCastError, Exception, u"Interface not supported");
// Hardware-like arithmetic failures.
RTL_DECLARE_EXCEPTION(EExternal, Exception);
RTL_DECLARE_EXCEPTION(EMathError, EExternal);
// Floating-point division by zero.
RTL_DECLARE_EXCEPTION(EZeroDivide, EMathError);
RTL_DECLARE_EXCEPTION(EIntError, EExternal);
// Whole-number division by zero.
RTL_DECLARE_EXCEPTION(EDivByZero, EIntError);

} // namespace calvaro::rtl
