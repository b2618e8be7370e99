#include "rtl/DecimalSeparator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h> // NOLINT(modernize-deprecated-headers): POSIX newlocale() is declared here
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

namespace {

// The locale that "" stands for in the numeric category: the first of LC_ALL, LC_NUMERIC and
// LANG that is set and not empty, as setlocale and newlocale read them.
const char* NumericLocaleName(const char* localeName) noexcept {
    if (*localeName != 0)
        return localeName;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != 0)
            return value;
    return "C";
}

#if defined(__STDC_ISO_10646__)
constexpr wchar_t kWideLimit = 0x10000; // wide characters are Unicode: one UTF-16 code unit
#else
constexpr wchar_t kWideLimit = 0x80; // wide characters of no known code: ASCII only
#endif

} // namespace

char16_t LocaleDecimalSeparator(const char* localeName) noexcept {
    // The separator is written in the locale's character set, which its character classes
    // name, so both categories come from the same locale. A locale object of its own: the
    // program's C locale stays as it is.
    const locale_t locale =
        newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, NumericLocaleName(localeName), nullptr);
    if (locale == nullptr)
        return u'.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const std::size_t length = radix != nullptr ? std::strlen(radix) : 0;
    // mbrtowc reads in the thread's locale: this one, for this call only.
    const locale_t previous = uselocale(locale);
    std::mbstate_t state{};
    wchar_t wide = 0;
    const bool single = length != 0 && std::mbrtowc(&wide, radix, length, &state) == length;
    uselocale(previous);
    freelocale(locale);
    const bool oneUnit =
        single && wide > 0 && wide < kWideLimit && (wide < 0xD800 || wide > 0xDFFF);
    return oneUnit ? static_cast<char16_t>(wide) : u'.';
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
