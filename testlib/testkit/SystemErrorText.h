#pragma once

#include <cstdint>
#include <string>

namespace calvaro::testkit {

// Windows: the system's words for an error code, in UTF-8 as every text of a run, without
// the closing period and line end; "error <code>" when the system has none.
std::string SystemErrorText(std::uint32_t error);

} // namespace calvaro::testkit
