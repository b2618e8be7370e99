#include "view/win32/WideText.h"

namespace calvaro::win32 {

std::wstring ToWide(const std::u16string& text) {
    return {text.begin(), text.end()};
}

std::u16string FromWide(const std::wstring& text) {
    return {text.begin(), text.end()};
}

std::u16string WindowText(HWND window) {
    // The length may only grow between the two calls if another thread writes, which none does.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

} // namespace calvaro::win32
