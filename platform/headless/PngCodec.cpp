#include "platform/headless/PngCodec.h"

// Internal linkage: the engine and the tools carry their own copies.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <limits>
#include <memory>
#include <stb_image.h>
#include <stb_image_write.h>

namespace lg::platform {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> bytes;
    if (!image.valid()) return bytes;
    if (stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0)
        bytes.clear();
    return bytes;
}

Result<PngSize> pngSize(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t kHeader[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        !std::equal(kHeader, kHeader + 8, bytes.begin() + 8))
        return Error{{}, {}, bytes.empty() ? "the file is empty" : "not a PNG picture (no PNG header)"};
    auto bigEndian = [&bytes](std::size_t at) {
        return std::int64_t{bytes[at]} << 24 | std::int64_t{bytes[at + 1]} << 16 |
               std::int64_t{bytes[at + 2]} << 8 | std::int64_t{bytes[at + 3]};
    };
    return PngSize{bigEndian(16), bigEndian(20)};
}

Result<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::int64_t mostPixels) {
    Result<PngSize> size = pngSize(bytes);
    if (!size) return size.error();
    if (size->width * size->height > mostPixels)
        return Error{{},
                     {},
                     "a picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                         " pixels is too big to be one of ours"};
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Error{{}, {}, "the file is too big"};
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) return Error{{}, {}, std::string("not a PNG picture (") + stbi_failure_reason() + ")"};
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return out;
}

} // namespace lg::platform
