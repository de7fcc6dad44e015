#pragma once

// What a PNG file says of itself before a pixel is decoded: its size, and whether its chunks
// lie whole inside the bytes, up to the end chunk. The image decoder sizes its buffers from
// these numbers, so a file that lies in them (a cut download, a curious sibling) is refused
// here instead of costing gigabytes. Shared by the engine's atlas pages and the photo store.

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lg::platform {

struct PngSize {
    std::int64_t width = 0, height = 0;
};

namespace png {

inline std::int64_t bigEndian(const std::uint8_t* at) {
    return std::int64_t{at[0]} << 24 | std::int64_t{at[1]} << 16 | std::int64_t{at[2]} << 8 |
           std::int64_t{at[3]};
}

inline bool isPng(const std::uint8_t* bytes, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (bytes[i] != kSignature[i]) return false;
    return true;
}

} // namespace png

// The size, when the bytes are a PNG whose header comes first, whose every chunk ends inside
// the bytes and which has its end chunk; else what is wrong (no file: the caller names it).
// `mostPixels` caps width x height.
inline Result<PngSize> checkPng(const std::uint8_t* bytes, std::size_t size, std::int64_t mostPixels) {
    if (size == 0) return Error{{}, {}, "the file is empty"};
    if (!png::isPng(bytes, size) || size < 33 || png::bigEndian(bytes + 8) != 13 ||
        std::string(reinterpret_cast<const char*>(bytes + 12), 4) != "IHDR")
        return Error{{}, {}, "not a PNG picture (no PNG header)"};
    const PngSize found{png::bigEndian(bytes + 16), png::bigEndian(bytes + 20)};
    if (found.width <= 0 || found.height <= 0 || found.width > mostPixels / found.height)
        return Error{{},
                     {},
                     "a picture of " + std::to_string(found.width) + "x" + std::to_string(found.height) +
                         " pixels is too big to be one of ours"};
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::int64_t length = png::bigEndian(bytes + at);
        if (length > static_cast<std::int64_t>(size - at - 12)) break;
        const std::string kind(reinterpret_cast<const char*>(bytes + at + 4), 4);
        if (kind == "IEND") return found;
        // No encoder writes an empty one, and the decoder copies from nowhere for it.
        if (kind == "IDAT" && length == 0) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return Error{{}, {}, "the PNG picture is cut short or broken (a chunk runs past the end)"};
}

} // namespace lg::platform
