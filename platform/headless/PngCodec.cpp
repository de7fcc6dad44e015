/*
 * Turns images into PNG bytes through stb_image_write and back through decodePngPixels, both with
 * four bytes a pixel and no padding between rows. A failure gives empty bytes when encoding and an
 * error when decoding.
 */
#include "platform/headless/PngCodec.h"

#include "platform/PngPixels.h"

// Internal linkage: the tools carry their own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <limits>
#include <memory>
#include <stb_image_write.h>

namespace lg::platform {

namespace {

// The context is the output vector; each call adds to its end, so the PNG comes out whole however
// many pieces the writer hands over.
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
    const PngPixels pixels = decodePngPixels(bytes.data(), bytes.size());
    if (!pixels.rgba) return Error{{}, {}, "not a PNG picture (" + pixels.error + ")"};
    Image out;
    out.width = pixels.width;
    out.height = pixels.height;
    // The cast comes first so that the whole product is worked out in std::size_t, not int.
    out.rgba.assign(pixels.rgba.get(),
                    pixels.rgba.get() + static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    return out;
}

} // namespace lg::platform
