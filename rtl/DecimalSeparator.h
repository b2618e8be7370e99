#pragma once

namespace rtl {

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), read once on first
// use without touching the program's C locale; a full stop where none is set.
char16_t DecimalSeparator() noexcept;
// Overrides the separator that DecimalSeparator() gives; 0 returns to the locale's.
void SetDecimalSeparator(char16_t separator) noexcept;
// The decimal separator of the named locale ("" is the user's); a full stop when the locale
// is not installed or its separator is not a single UTF-16 code unit.
char16_t LocaleDecimalSeparator(const char* localeName) noexcept;

} // namespace rtl
