#pragma once

#include <exception>
#include <string>

namespace calvaro::testkit {

// The class of an exception as reports name it: the family's own class name for ours, the
// demangled C++ type for any other.
std::string ExceptionClassName(const std::exception& e);

} // namespace calvaro::testkit
