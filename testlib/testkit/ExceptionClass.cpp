#include "testlib/testkit/ExceptionClass.h"

#include <cstdlib>

namespace calvaro::testkit {

void ExceptionClass::Raise(std::u16string message) const {
    raise_(std::move(message));
    std::abort(); // raise_ always throws
}

} // namespace calvaro::testkit
