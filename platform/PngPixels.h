#pragma once

// The game's one PNG decoder, under the engine's atlas pages and the photo store. It trusts
// the header's numbers: checkPng (PngHeader.h) comes first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace lg::platform {

struct PngPixels {
    // width x height RGBA8 pixels, top row first; null when the bytes would not decode.
    std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, std::free};
    int width = 0, height = 0;
    std::string error; // why not, without a file: the caller names it
};

PngPixels decodePngPixels(const std::uint8_t* bytes, std::size_t size);

// The size a PNG file's header gives, read without decoding; false when the file cannot be
// read as a PNG.
bool pngFileSize(const std::string& path, int& width, int& height);

} // namespace lg::platform
