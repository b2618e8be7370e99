#pragma once

namespace calvaro::rtl {

// The decimal separator of the user's locale, read once on first use without touching the
// program's C locale: on Windows the user's regional settings, elsewhere the first of LC_ALL,
// LC_NUMERIC and LANG that is set; a full stop where none is set.
char16_t DecimalSeparator() noexcept;
// Overrides the separator that DecimalSeparator() gives; 0 returns to the locale's.
void SetDecimalSeparator(char16_t separator) noexcept;
// The decimal separator of the named locale ("" is the user's; de_DE.UTF-8 on POSIX systems,
// de-DE on Windows); a full stop when the locale is not installed or its separator is not a
// single UTF-16 code unit.
char16_t LocaleDecimalSeparator(const char* localeName) noexcept;

} // namespace calvaro::rtl
