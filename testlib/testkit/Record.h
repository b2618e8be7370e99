#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace calvaro::testkit::record {

// The records that a runner and its test processes send each other over pipes: a tag, then
// each field as " <length>:<bytes>" (any bytes, newlines included), then a newline.
std::string Encode(std::string_view tag, std::initializer_list<std::string_view> fields);

enum class TTaken { Record, Incomplete, Broken };

// Takes one whole record off the front of the buffer into tag and fields; Incomplete when
// its end is still to come, Broken when the bytes are no record.
TTaken Take(std::string& buffer, std::string& tag, std::vector<std::string>& fields);

} // namespace calvaro::testkit::record
