#include "rtl/FloatParsing.h"

#include "rtl/DecimalSeparator.h"

#include <charconv>
#include <string>
#include <system_error>

namespace rtl {

bool TryStrToFloat(std::u16string_view text, Extended& value) noexcept {
    const char16_t separator = DecimalSeparator();
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    try {
        std::string ascii; // the number in the spelling that from_chars reads
        ascii.reserve(text.size() - i);
        std::size_t mantissaDigits = 0;
        bool point = false;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c >= u'0' && c <= u'9') {
                ascii += static_cast<char>(c);
                ++mantissaDigits;
            } else if (c == separator && !point) {
                ascii += '.';
                point = true;
            } else {
                break;
            }
        }
        if (mantissaDigits == 0)
            return false;
        if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
            ascii += 'e';
            ++i;
            if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
                ascii += static_cast<char>(text[i++]);
            std::size_t exponentDigits = 0;
            for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++exponentDigits)
                ascii += static_cast<char>(text[i]);
            if (exponentDigits == 0)
                return false;
        }
        if (i != text.size())
            return false;

        Extended parsed = 0;
        const auto [end, error] =
            std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
        if (error != std::errc{} || end != ascii.data() + ascii.size())
            return false;
        value = negative ? -parsed : parsed;
        return true;
    } catch (...) { // out of memory for the copy: not a number we can read
        return false;
    }
}

} // namespace rtl
