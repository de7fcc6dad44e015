// A picture read back from the player's photo folder, against any bytes: a whole image of the
// size its header gives, within the cap, or an error.

#include "platform/headless/PngCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    lg::Result<lg::platform::Image> image = lg::platform::decodePng(bytes);
    if (!image) return image.error().what.empty() ? (std::abort(), 0) : 0;
    const lg::Result<lg::platform::PngSize> header =
        lg::platform::checkPng(bytes.data(), bytes.size(), lg::platform::kMostPhotoPixels);
    if (!header || header->width != image->width || header->height != image->height) std::abort();
    if (std::int64_t{image->width} * image->height > lg::platform::kMostPhotoPixels || !image->valid())
        std::abort();
    return 0;
}
