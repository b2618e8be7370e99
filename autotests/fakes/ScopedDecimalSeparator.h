#pragma once

#include "rtl/DecimalSeparator.h"

namespace calvaro::fakes {

// Sets the decimal separator while it lives, then returns to the locale's: the override
// cannot be read back, so an earlier override is not restored.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char16_t separator) noexcept {
        rtl::SetDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { rtl::SetDecimalSeparator(0); }

    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;
};

} // namespace calvaro::fakes
