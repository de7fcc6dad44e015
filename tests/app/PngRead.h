#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lg::test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first

    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The PNG at `path` as RGBA8; false when it cannot be read.
bool readPng(const std::string& path, Picture& picture);

} // namespace lg::test
