/*
 * Writes an identifier as the braced text that Guid() accepts, zero-padding each field.
 */
#include "rtl/Guid.h"

#include <cstdio>

namespace calvaro::rtl {

std::string TGUID::ToString() const {
    // 38 characters and the terminating null.
    char buffer[39];
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(D1), static_cast<unsigned>(D2), static_cast<unsigned>(D3),
                  D4[0], D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
    return buffer;
}

} // namespace calvaro::rtl
