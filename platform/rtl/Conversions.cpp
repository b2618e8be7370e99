/*
 * Converts 32-bit integers from and to text and writes numbers as fixed-point text. StrToInt
 * leaves the parsing to TryStrToInt and adds the exception. The separator is one process-wide
 * character, which FloatToStrFixed does not consult: it uses the one its caller passes.
 */
#include "rtl/Conversions.h"

#include "rtl/Exception.h"

#include <cstdio>

// Placeholder implementation: to be replaced by the exact conversions.
namespace rtl {

namespace {
// Zero means none was set, and DecimalSeparator then answers with a full stop.
char16_t g_separator = 0;
}

bool TryStrToInt(std::u16string_view text, std::int32_t& value) noexcept {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // An empty text, spaces alone or a lone sign ends here.
    if (i == text.size())
        return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        v = v * 10 + (text[i] - u'0');
        // Checked after each digit, so v cannot overflow its 64 bits however long the text is. The
        // limit is one above the largest int32 because -2147483648 is valid.
        if (v > 2147483648LL)
            return false;
    }
    v = negative ? -v : v;
    // Catches 2147483648 without a minus sign, which the loop lets through.
    if (v > 2147483647LL)
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t StrToInt(std::u16string_view text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(u"''" + std::u16string(text) + u"'' is not a valid integer value");
    return value;
}

bool TryStrToFloat(std::u16string_view, Extended&) noexcept { return false; }

std::u16string IntToStr(std::int32_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

std::u16string FloatToStrFixed(Extended value, int, int digits, char16_t decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", digits, value);
    std::u16string out;
    for (const char* p = buffer; *p; ++p)
        out += *p == '.' ? decimalSeparator : static_cast<char16_t>(*p);
    return out;
}

char16_t DecimalSeparator() noexcept { return g_separator ? g_separator : u'.'; }
void SetDecimalSeparator(char16_t separator) noexcept { g_separator = separator; }

} // namespace rtl
