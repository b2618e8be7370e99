#include "testlib/testkit/SystemErrorText.h"

#include "rtl/Utf.h"

#include <iterator>
#include <string_view>
#include <windows.h>

namespace calvaro::testkit {

std::string SystemErrorText(std::uint32_t error) {
    // The wide function: the narrow one gives the words in the ANSI code page, not UTF-8.
    wchar_t text[512] = L"";
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, std::size(text), nullptr);
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    std::string said =
        rtl::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.'))
        said.pop_back();
    return said.empty() ? "error " + std::to_string(error) : said;
}

} // namespace calvaro::testkit
