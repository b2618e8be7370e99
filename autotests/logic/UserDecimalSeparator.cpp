// Writes the quotient 10 / 4 as the calculator shows it, with the separator of the user's
// regional settings; ctest starts it under several user locales and reads the line.
#include "rtl/DecimalSeparator.h"
#include "rtl/Extended.h"
#include "rtl/FixedPointText.h"
#include "rtl/Utf.h"

#include <cstdio>

int main() {
    const calvaro::rtl::Extended quotient = calvaro::rtl::Extended{10} / 4;
    const std::string text = calvaro::rtl::Utf16ToUtf8(
        calvaro::rtl::FloatToStrFixed(quotient, 15, 2, calvaro::rtl::DecimalSeparator()));
    std::printf("10 / 4 = %s\n", text.c_str());
    return 0;
}
