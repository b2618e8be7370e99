/*
 * Writes and reads length-prefixed records. Encode builds one whole record; Take parses from the
 * front of a buffer and erases a record only once all of it is there. Until then buffer and tag
 * stay as they were, so Take can be called again when more bytes have been appended.
 */
#include "testlib/testkit/Record.h"

#include <charconv>

namespace calvaro::testkit::record {

namespace {

constexpr std::size_t kMaxFieldLength = 16u << 20;

} // namespace

std::string Encode(std::string_view tag, std::initializer_list<std::string_view> fields) {
    std::string record(tag);
    for (std::string_view field : fields) {
        record += ' ';
        record += std::to_string(field.size());
        record += ':';
        record += field;
    }
    record += '\n';
    return record;
}

TTaken Take(std::string& buffer, std::string& tag, std::vector<std::string>& fields) {
    const std::size_t tagEnd = buffer.find_first_of(" \n");
    if (tagEnd == std::string::npos)
        return buffer.size() > 16 ? TTaken::Broken : TTaken::Incomplete; // no tag is that long
    // An Incomplete or Broken result can leave fields partly filled, so they count only after
    // Record.
    fields.clear();
    std::size_t at = tagEnd;
    while (buffer[at] == ' ') {
        std::size_t colon = at + 1;
        while (colon < buffer.size() && buffer[colon] >= '0' && buffer[colon] <= '9')
            ++colon;
        if (colon == buffer.size()) // no length has that many digits
            return colon - at > 12 ? TTaken::Broken : TTaken::Incomplete;
        std::size_t length = 0;
        const char* first = buffer.data() + at + 1;
        const char* last = buffer.data() + colon;
        const auto [end, error] = std::from_chars(first, last, length);
        if (buffer[colon] != ':' || error != std::errc() || end != last || first == last ||
            length > kMaxFieldLength)
            return TTaken::Broken;
        // The last 1 is the byte after the field, which the loop condition and the newline test
        // read next. In "end 2:ok\n" colon is 5 and length 2, so 9 bytes are needed.
        if (buffer.size() < colon + 1 + length + 1)
            return TTaken::Incomplete; // the field, and what follows it, are still to come
        fields.push_back(buffer.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    if (buffer[at] != '\n')
        return TTaken::Broken;
    tag = buffer.substr(0, tagEnd);
    buffer.erase(0, at + 1);
    return TTaken::Record;
}

} // namespace calvaro::testkit::record
