#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace lg {

// Deeper than any file of the game nests; past it a hostile file could exhaust the stack of
// any code that walks the values.
constexpr std::size_t kMaxJsonDepth = 64;

// A JSON text that cannot be read, as our messages give it: where it is in the text (1-based
// line and column, counted in characters) and what is wrong, without nlohmann's own prefix
// and position.
struct JsonSyntaxError {
    std::size_t line = 1;
    std::size_t column = 1;
    std::string problem;

    // "line:column"
    std::string place() const;
};

// The one way the game reads a JSON text: every failure (bad syntax, a number too large for
// a double, nesting deeper than kMaxJsonDepth) comes back as an error with its place; `out`
// is set only when the text is good.
std::optional<JsonSyntaxError> parseJson(std::string_view text, nlohmann::json& out);

// A value or key for a message: long ones are cut to `limit` characters with "...".
std::string shortened(std::string_view text, std::size_t limit = 40);

} // namespace lg
