#include "rtl/DecimalSeparator.h"

#include "rtl/Utf.h"

#include <atomic>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace calvaro::rtl {

namespace {

std::atomic<char16_t> g_override{0};

} // namespace

#if defined(_WIN32)

char16_t LocaleDecimalSeparator(const char* localeName) noexcept {
    // The user's regional settings, or those of a locale by its Windows name (de-DE).
    std::wstring name;
    for (const char* c = localeName; *c != 0; ++c)
        name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    wchar_t separator[8] = {};
    const int units = GetLocaleInfoEx(name.empty() ? LOCALE_NAME_USER_DEFAULT : name.c_str(),
                                      LOCALE_SDECIMAL, separator, 8);
    // One code unit and the terminating null.
    return units == 2 && separator[0] != 0 ? static_cast<char16_t>(separator[0]) : u'.';
}

#else

char16_t LocaleDecimalSeparator(const char* localeName) noexcept {
    // A locale object of its own: the program's C locale stays as it is.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return u'.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char* codeset = nl_langinfo_l(CODESET, locale);
    char16_t separator = 0;
    if (radix != nullptr) {
        const std::u16string units = Utf8ToUtf16(radix);
        if (units.size() == 1 && units[0] != u'\uFFFD') // one code unit, not malformed
            separator = units[0];
    }
    // Outside ASCII the bytes mean something only in UTF-8.
    if (separator >= 0x80 && (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0))
        separator = 0;
    freelocale(locale);
    return separator != 0 ? separator : u'.';
}

#endif

char16_t DecimalSeparator() noexcept {
    const char16_t chosen = g_override.load(std::memory_order_relaxed);
    if (chosen != 0)
        return chosen;
    static const char16_t fromLocale = LocaleDecimalSeparator("");
    return fromLocale;
}

void SetDecimalSeparator(char16_t separator) noexcept {
    g_override.store(separator, std::memory_order_relaxed);
}

} // namespace calvaro::rtl
