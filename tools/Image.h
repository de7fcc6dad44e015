#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lg::tools {

// An RGBA8 picture, top row first, straight (not premultiplied) alpha.
class Image {
  public:
    Image() = default;
    // A transparent picture of the given size.
    Image(int width, int height);

    // Reads a PNG (any format stb_image decodes); false with `error` naming the file.
    static bool load(const std::string& path, Image& out, std::string& error);
    bool savePng(const std::string& path, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint8_t* pixel(int x, int y) { return &pixels_[offset(x, y)]; }
    const std::uint8_t* pixel(int x, int y) const { return &pixels_[offset(x, y)]; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Copies `source` with its top-left corner at (x, y), replacing what was there.
    void copyFrom(const Image& source, int x, int y);
    // Repeats the outermost rows and columns of the rectangle `border` pixels outwards, so
    // that filtering at the rectangle's edge never samples a neighbour.
    void extrude(int x, int y, int w, int h, int border);
    // Draws `source` scaled by `scale` (area-averaged) over this picture at (x, y).
    void blendScaled(const Image& source, int x, int y, double scale);
    // A copy shrunk (area-averaged) by `scale` (0..1).
    Image scaledDown(double scale) const;
    // Draws `source` over this picture with its alpha at (x, y).
    void blend(const Image& source, int x, int y);
    // The top-left `width` x `height` pixels of the picture.
    Image croppedTo(int width, int height) const { return region(0, 0, width, height); }
    // A copy of the rectangle with its top-left corner at (x, y); it must lie inside.
    Image region(int x, int y, int width, int height) const;

  private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }
    void blendPixel(int x, int y, const double rgba[4]);

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace lg::tools
