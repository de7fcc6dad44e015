#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lg {

// Writes RGBA8 pixels (top row first) as a PNG file. Returns an error naming the file, empty
// when it was written.
std::string writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace lg
