/*
 * Keeps a 128-bit identifier as plain integers and builds it from text during compilation. Guid()
 * checks the length and punctuation, then HexField reads each group through HexDigit. A throw
 * reached on the way is not a constant expression, so the build stops there.
 */
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace calvaro::rtl {

// A 128-bit interface identifier. Made at compile time from the braced text form,
// e.g. Guid("{F1765157-12BA-4477-8787-1E7498EAEF49}"); a malformed text does not compile.
struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::array<std::uint8_t, 8> D4{};

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
    // Compares D1, D2, D3, then the bytes of D4: the order of declaration decides the sorting.
    friend constexpr auto operator<=>(const TGUID&, const TGUID&) = default;

    // The braced, upper-case text form.
    std::string ToString() const;
};

namespace detail {

consteval std::uint32_t HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    throw "interface identifier: not a hexadecimal digit";
}

consteval std::uint32_t HexField(std::string_view text, std::size_t at, std::size_t digits) {
    // The most significant digit comes first: "C0" gives 12 * 16 + 0 = 192. Eight digits fill the
    // 32 bits exactly.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 16 + HexDigit(text[at + i]);
    return value;
}

} // namespace detail

consteval TGUID Guid(std::string_view text) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        throw "interface identifier: expected {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    TGUID g;
    g.D1 = detail::HexField(text, 1, 8);
    g.D2 = static_cast<std::uint16_t>(detail::HexField(text, 10, 4));
    g.D3 = static_cast<std::uint16_t>(detail::HexField(text, 15, 4));
    // The fourth group is stored as two bytes in text order: C000 gives 0xC0, then 0x00.
    g.D4[0] = static_cast<std::uint8_t>(detail::HexField(text, 20, 2));
    g.D4[1] = static_cast<std::uint8_t>(detail::HexField(text, 22, 2));
    // The last group's pairs start at 25, 27, up to 35, ending just before the brace at 37.
    for (std::size_t i = 0; i < 6; ++i)
        g.D4[2 + i] = static_cast<std::uint8_t>(detail::HexField(text, 25 + 2 * i, 2));
    return g;
}

} // namespace calvaro::rtl
