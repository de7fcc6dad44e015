#include "platform/PngPixels.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// PNG only: no other decoder is compiled in to be fed a bad file.
#define STBI_ONLY_PNG
#include <limits>
#include <stb_image.h>

namespace lg::platform {

PngPixels decodePngPixels(const std::uint8_t* bytes, std::size_t size) {
    PngPixels out;
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        out.error = "the file is too big";
        return out;
    }
    int channels = 0;
    out.rgba.reset(
        stbi_load_from_memory(bytes, static_cast<int>(size), &out.width, &out.height, &channels, 4));
    if (!out.rgba) out.error = stbi_failure_reason();
    return out;
}

bool pngFileSize(const std::string& path, int& width, int& height) {
    int channels = 0;
    return stbi_info(path.c_str(), &width, &height, &channels) != 0;
}

} // namespace lg::platform
