#pragma once

#include <string>
#include <string_view>

namespace lg {

constexpr char32_t kReplacementCharacter = 0xfffd;

// Decodes UTF-8; a broken sequence becomes one replacement character.
std::u32string decodeUtf8(std::string_view text);

} // namespace lg
