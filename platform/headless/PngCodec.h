#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lg::platform {

// PNG in memory, for stores that keep pictures as bytes (files, a browser's storage).
// Empty bytes when the image is not valid.
std::vector<std::uint8_t> encodePng(const Image& image);
// False, with what is wrong in `error`, when the bytes are not a whole PNG picture.
bool decodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);

} // namespace lg::platform
