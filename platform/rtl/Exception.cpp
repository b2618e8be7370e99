/*
 * Keeps an exception's message as UTF-16 together with its UTF-8 form, and raises exceptions
 * through a stored function.
 */
#include "rtl/Exception.h"

#include "rtl/Utf.h"

#include <cstdlib>

namespace rtl {

Exception::Exception(std::u16string message)
    : message_(std::move(message))
    , utf8_(Utf16ToUtf8(message_)) {}

void ExceptionClass::Raise(std::u16string message) const {
    raise_(std::move(message));
    std::abort(); // raise_ always throws
}

} // namespace rtl
