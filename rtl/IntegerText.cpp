#include "rtl/IntegerText.h"

#include "rtl/Exception.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace calvaro::rtl {

namespace {

constexpr std::uint32_t kNoDigit = 0xFF;

constexpr std::uint32_t HexValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9')
        return static_cast<std::uint32_t>(c - u'0');
    if (c >= u'A' && c <= u'F')
        return static_cast<std::uint32_t>(c - u'A' + 10);
    if (c >= u'a' && c <= u'f')
        return static_cast<std::uint32_t>(c - u'a' + 10);
    return kNoDigit;
}

// The strict rules, inlined into both entry points so that the raising one keeps the cheap
// frame of the non-raising one.
[[gnu::always_inline]] inline bool ParseInteger(std::u16string_view text,
                                                std::int32_t& value) noexcept {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p != end && *p == u' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    if (p == end)
        return false;

    bool hex = false;
    if (*p == u'$' || *p == u'x' || *p == u'X') {
        hex = true;
        ++p;
    } else if (*p == u'0' && end - p >= 2 && (p[1] == u'x' || p[1] == u'X')) {
        hex = true;
        p += 2;
    }
    if (p == end)
        return false;

    if (hex) {
        // Leading zeros do not count towards the 32 bits, eight digits at most do.
        while (p != end && *p == u'0')
            ++p;
        if (end - p > 8)
            return false;
        std::uint32_t pattern = 0;
        for (; p != end; ++p) {
            const std::uint32_t digit = HexValue(*p);
            if (digit == kNoDigit)
                return false;
            pattern = pattern * 16 + digit;
        }
        value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
        return true;
    }

    // Past the leading zeros a valid number has at most ten digits and nothing after them,
    // so a longer rest fails at once and a shorter one cannot overflow 64 bits.
    while (p != end && *p == u'0')
        ++p;
    if (end - p > 10)
        return false;
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        const std::uint32_t digit = static_cast<std::uint32_t>(*p) - u'0';
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > 2147483648u)
        return false;
    if (!negative && magnitude > 2147483647u)
        return false;
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    return true;
}

[[noreturn, gnu::cold, gnu::noinline]] void RaiseNotAnInteger(std::u16string_view text) {
    std::u16string message;
    message.reserve(text.size() + 34);
    message.append(u"''").append(text).append(u"'' is not a valid integer value");
    throw EConvertError(std::move(message));
}

} // namespace

bool TryStrToInt(std::u16string_view text, std::int32_t& value) noexcept {
    return ParseInteger(text, value);
}

std::int32_t StrToInt(std::u16string_view text) {
    std::int32_t value = 0;
    if (!ParseInteger(text, value)) [[unlikely]]
        RaiseNotAnInteger(text);
    return value;
}

std::u16string IntToStr(std::int32_t value) {
    char buffer[12];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::u16string(buffer, end);
}

} // namespace calvaro::rtl
