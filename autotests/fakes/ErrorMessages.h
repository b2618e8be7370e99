#pragma once

#include <string>
#include <string_view>

namespace calvaro::fakes {

// The error box's text for an operand that is not a whole number.
inline std::u16string NotAnInteger(std::u16string_view text) {
    std::u16string message = u"Error: ''";
    message.append(text).append(u"'' is not a valid integer value");
    return message;
}

} // namespace calvaro::fakes
