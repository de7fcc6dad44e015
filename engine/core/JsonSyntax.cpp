#include "engine/core/JsonSyntax.h"

#include <algorithm>

namespace lg {

namespace {

// nlohmann says "[json.exception.parse_error.101] parse error at line 1, column 5: what".
std::string withoutPrefix(const std::string& message) {
    std::size_t column = message.find("column ");
    std::size_t colon = column == std::string::npos ? column : message.find(": ", column);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

std::string JsonSyntaxError::place() const {
    return std::to_string(line) + ":" + std::to_string(column);
}

JsonSyntaxError JsonSyntaxError::of(const std::string& text, const nlohmann::json::parse_error& error) {
    JsonSyntaxError result;
    // nlohmann's byte position is 1-based; continuation bytes of UTF-8 add no column.
    std::size_t end = std::min(error.byte == 0 ? 0 : error.byte - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++result.line;
            result.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++result.column;
        }
    }
    result.problem = withoutPrefix(error.what());
    return result;
}

} // namespace lg
