#pragma once

#include <string>
#include <windows.h>

namespace calvaro::win32 {

// Windows' wide characters are the UTF-16 code units of the contracts' texts: the
// conversions copy them unchanged, unpaired surrogates and all.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

std::wstring ToWide(const std::u16string& text);
std::u16string FromWide(const std::wstring& text);

// A window's or control's whole text, however long.
std::u16string WindowText(HWND window);

} // namespace calvaro::win32
