/*
 * Decodes a PNG file into a Picture with stb_image, whose code is compiled privately into this
 * source.
 */
#include "tests/app/PngRead.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace lg::test {

bool readPng(const std::string& path, Picture& picture) {
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds.
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) return false;
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return true;
}

} // namespace lg::test
