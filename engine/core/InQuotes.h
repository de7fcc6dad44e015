#pragma once

#include <string>
#include <string_view>

namespace lg {

// A name as messages show it: "name". (Not `quoted`: std::quoted would win for a std::string.)
inline std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace lg
