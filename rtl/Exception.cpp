/*
 * Converts the message once, at construction, so what() just returns stored text.
 */
#include "rtl/Exception.h"

#include "rtl/Utf.h"

namespace calvaro::rtl {

// utf8_ is built from message_, so message_ must stay declared first.
Exception::Exception(std::u16string message)
    : message_(std::move(message))
    , utf8_(Utf16ToUtf8(message_)) {}

} // namespace calvaro::rtl
