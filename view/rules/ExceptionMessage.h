#pragma once

#include <exception>
#include <string>

namespace calvaro {

// The message that every window shows for a failure that escaped an event handler: an
// Exception's own message, another exception's what() (UTF-8), or "Unknown exception".
std::u16string ExceptionMessage(std::exception_ptr failure);

} // namespace calvaro
