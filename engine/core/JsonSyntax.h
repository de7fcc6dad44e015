#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace lg {

// A JSON syntax error as our messages give it: where it is in the text (1-based line and
// column, counted in characters) and what is wrong, without nlohmann's own prefix and position.
struct JsonSyntaxError {
    std::size_t line = 1;
    std::size_t column = 1;
    std::string problem;

    // "line:column"
    std::string place() const;

    static JsonSyntaxError of(const std::string& text, const nlohmann::json::parse_error& error);
};

} // namespace lg
