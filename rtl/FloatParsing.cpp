#include "rtl/FloatParsing.h"

#include "rtl/DecimalSeparator.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace calvaro::rtl {

namespace {

constexpr long long kExponentLimit = 1'000'000'000;

// Digits, e, a signed exponent: rounded to nearest, false when beyond Extended's range.
bool ReadExtended(const std::string& ascii, Extended& value) noexcept {
#if defined(__MINGW32__)
    // MinGW's from_chars reads long double through double; its strtold keeps all 64 bits.
    char* end = nullptr;
    errno = 0;
    value = __mingw_strtold(ascii.c_str(), &end);
    return errno != ERANGE && end == ascii.c_str() + ascii.size();
#else
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return error == std::errc{} && end == ascii.data() + ascii.size();
#endif
}

} // namespace

bool TryStrToFloat(std::u16string_view text, Extended& value) noexcept {
    const char16_t separator = DecimalSeparator();
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    try {
        // The digits alone and a power of ten: a spelling without a decimal point, which no
        // C locale can misread.
        std::string ascii;
        ascii.reserve(text.size() - i + 8);
        std::size_t mantissaDigits = 0;
        long long scale = 0; // minus the digits after the separator
        bool point = false;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c >= u'0' && c <= u'9') {
                ascii += static_cast<char>(c);
                ++mantissaDigits;
                scale -= point ? 1 : 0;
            } else if (c == separator && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (mantissaDigits == 0)
            return false;
        long long exponent = 0;
        if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
            ++i;
            bool negativeExponent = false;
            if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
                negativeExponent = text[i++] == u'-';
            std::size_t exponentDigits = 0;
            for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++exponentDigits)
                if (exponent < kExponentLimit) // far beyond any range: the value is decided
                    exponent = exponent * 10 + (text[i] - u'0');
            if (exponentDigits == 0)
                return false;
            if (negativeExponent)
                exponent = -exponent;
        }
        if (i != text.size())
            return false;
        ascii += 'e';
        ascii += std::to_string(exponent + scale);

        Extended parsed = 0;
        if (!ReadExtended(ascii, parsed))
            return false;
        value = negative ? -parsed : parsed;
        return true;
    } catch (...) { // out of memory for the copy: not a number we can read
        return false;
    }
}

} // namespace calvaro::rtl
