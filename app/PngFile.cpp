#include "app/PngFile.h"

// Internal linkage: the asset tools carry their own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stb_image_write.h>

namespace lg {

std::string writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected)
        return path + ": the picture is " + std::to_string(width) + "x" + std::to_string(height) + " with " +
               std::to_string(rgba.size()) + " bytes of pixels; nothing was written";
    // Written beside the target and renamed, so a failed write never leaves half a picture.
    const std::string partial = path + ".part";
    errno = 0;
    if (stbi_write_png(partial.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "the file cannot be written";
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return path + ": " + reason;
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return path + ": " + renamed.message();
    }
    return {};
}

} // namespace lg
