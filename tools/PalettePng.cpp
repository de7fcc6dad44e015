/*
 * Rewrites an indexed PNG over itself: walks the chunks to find the palette and its alpha,
 * multiplies the colours, then renews the palette's checksum. The alpha chunk stays as it was, so
 * a second run on the same file would darken its translucent colours again.
 */
#include "tools/PalettePng.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace lg::tools {

namespace {

constexpr std::size_t kSignature = 8;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t readBig(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void writeBig(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

struct Chunk {
    std::size_t at = 0; // offset of its length field
    std::uint32_t length = 0;
};

} // namespace

bool premultiplyPalette(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Chunk palette, alpha;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes beyond
    // the data. One that runs past the end stops the walk, so recorded offsets stay inside the
    // file.
    for (std::size_t at = kSignature; at + 12 <= png.size();) {
        const std::uint32_t length = readBig(&png[at]);
        if (at + 12 + length > png.size()) break;
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (type == "PLTE") palette = {at, length};
        if (type == "tRNS") alpha = {at, length};
        at += 12 + length;
    }
    if (palette.length == 0 || palette.length % 3 != 0) {
        error = path + ": not an indexed PNG";
        return false;
    }
    std::uint8_t* colours = &png[palette.at + 8];
    for (std::uint32_t i = 0; i < palette.length / 3; ++i) {
        // The alpha list may be shorter than the palette; the remaining entries are opaque.
        const unsigned a = i < alpha.length ? png[alpha.at + 8 + i] : 255;
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        for (int c = 0; c < 3; ++c)
            colours[i * 3 + c] = static_cast<std::uint8_t>((colours[i * 3 + c] * a + 127) / 255);
    }
    // The CRC covers the type and the data but not the length, so it starts at +4 and spans length
    // + 4 bytes.
    writeBig(&png[palette.at + 8 + palette.length], crc32(&png[palette.at + 4], palette.length + 4));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace lg::tools
