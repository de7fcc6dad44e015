#include "platform/headless/PngCodec.h"

// Internal linkage: the engine and the tools carry their own copies.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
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

Result<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::int64_t mostPixels) {
    if (Result<PngSize> checked = checkPng(bytes.data(), bytes.size(), mostPixels); !checked)
        return checked.error();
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
