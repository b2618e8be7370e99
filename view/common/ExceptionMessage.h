#pragma once

#include <QString>
#include <exception>

namespace calvaro {

// The message that a view shows for a failure that escaped an event handler: an Exception's
// own message, another exception's what(), or "Unknown exception".
QString ExceptionMessage(std::exception_ptr failure);

} // namespace calvaro
