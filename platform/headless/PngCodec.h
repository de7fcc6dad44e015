#pragma once

#include "platform/Platform.h"
#include "platform/PngHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lg::platform {

// PNG in memory, for stores that keep pictures as bytes (files, a browser's storage).
// Empty bytes when the image is not valid.
std::vector<std::uint8_t> encodePng(const Image& image);

// The most pixels a stored picture may have: a plate's photo is 640 px wide; a picture far
// bigger would cost gigabytes and a frozen frame to decode.
constexpr std::int64_t kMostPhotoPixels = 2048 * 2048;

// The picture, or what is wrong (without a file: the caller names it) when the bytes are not
// a whole PNG picture or its header gives more than `mostPixels`, checked before any decode
// (checkPng).
Result<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::int64_t mostPixels = kMostPhotoPixels);

} // namespace lg::platform
