/*
 * Holds RGBA pixels in one tightly packed byte array and loads, saves, copies and composites them.
 * Whole rows move by memcpy, while both plain and scaled blends run through blendScaled, which
 * averages a box of source pixels and hands the result to blendPixel. Only blendPixel clips to the
 * picture; copyFrom, extrude and region need the caller to stay inside, since pixel() does not
 * check its coordinates.
 */
#include "tools/Image.h"

// stb is compiled into this file only, with internal linkage, so it cannot clash with the
// engine's own copy when both end up in one binary.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stb_image_write.h>

namespace lg::tools {

Image::Image(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

bool Image::load(const std::string& path, Image& out, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey, palette or RGB files to RGBA, which the memcpy
    // below relies on; the deleter frees the buffer on return.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                   stbi_image_free);
    if (!data) {
        error = path + ": cannot read the PNG (" + stbi_failure_reason() + ")";
        return false;
    }
    out = Image(width, height);
    std::memcpy(out.pixels_.data(), data.get(), out.pixels_.size());
    return true;
}

bool Image::savePng(const std::string& path, std::string& error) const {
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        error = path + ": cannot write the PNG";
        return false;
    }
    return true;
}

void Image::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
}

void Image::copyFrom(const Image& source, int x, int y) {
    for (int row = 0; row < source.height_; ++row)
        std::memcpy(pixel(x, y + row), source.pixel(0, row), static_cast<std::size_t>(source.width_) * 4);
}

void Image::extrude(int x, int y, int w, int h, int border) {
    // The `border` pixels around the rectangle must exist in the picture: with x = 2 and border =
    // 2, column 2 is repeated into columns 1 and 0.
    for (int row = y; row < y + h; ++row) {
        for (int i = 1; i <= border; ++i) {
            std::memcpy(pixel(x - i, row), pixel(x, row), 4);
            std::memcpy(pixel(x + w - 1 + i, row), pixel(x + w - 1, row), 4);
        }
    }
    // Whole rows, including the columns just extruded, so the corners are filled too.
    std::size_t rowBytes = static_cast<std::size_t>(w + 2 * border) * 4;
    for (int i = 1; i <= border; ++i) {
        std::memcpy(pixel(x - border, y - i), pixel(x - border, y), rowBytes);
        std::memcpy(pixel(x - border, y + h - 1 + i), pixel(x - border, y + h - 1), rowBytes);
    }
}

void Image::blendPixel(int x, int y, const double rgba[4]) {
    // Leaving on zero alpha also keeps outA above zero for the division below.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || rgba[3] <= 0) return;
    std::uint8_t* d = pixel(x, y);
    double a = rgba[3];
    double da = d[3] / 255.0;
    // Source-over for straight alpha: dividing by outA undoes the weighting. Red at alpha 0.5 over
    // an empty pixel gives outA 0.5 and (1 * 0.5) / 0.5 = 1, so it stays full red.
    double outA = a + da * (1 - a);
    for (int c = 0; c < 3; ++c) {
        double mixed = (rgba[c] * a + d[c] / 255.0 * da * (1 - a)) / outA;
        d[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0, 1.0) * 255));
    }
    d[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

void Image::blend(const Image& source, int x, int y) {
    blendScaled(source, x, y, 1.0);
}

void Image::blendScaled(const Image& source, int x, int y, double scale) {
    int outW = std::max(1, static_cast<int>(std::lround(source.width_ * scale)));
    int outH = std::max(1, static_cast<int>(std::lround(source.height_ * scale)));
    for (int dy = 0; dy < outH; ++dy) {
        int sy0 = std::min(source.height_ - 1, static_cast<int>(dy / scale));
        // Rows sy0 up to but not including sy1 feed one output row: at scale 0.5, dy = 1 takes
        // rows 2 and 3. The clamp gives at least one row, so scales above 1 repeat pixels, and it
        // stops at the last row of the source.
        int sy1 = std::clamp(static_cast<int>((dy + 1) / scale), sy0 + 1, source.height_);
        for (int dx = 0; dx < outW; ++dx) {
            int sx0 = std::min(source.width_ - 1, static_cast<int>(dx / scale));
            int sx1 = std::clamp(static_cast<int>((dx + 1) / scale), sx0 + 1, source.width_);
            // Average with premultiplied colour so transparent pixels do not darken edges.
            double sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint8_t* s = source.pixel(sx, sy);
                    double a = s[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += s[c] / 255.0 * a;
                    sum[3] += a;
                }
            }
            // Alpha is averaged over the whole box, colour only by its alpha weight: an opaque red
            // pixel beside a clear one gives alpha 1 / 2 and red 1 / 1, half-transparent but still
            // full red.
            double count = static_cast<double>((sy1 - sy0) * (sx1 - sx0));
            double rgba[4] = {0, 0, 0, sum[3] / count};
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c)
                    rgba[c] = sum[c] / sum[3];
            blendPixel(x + dx, y + dy, rgba);
        }
    }
}

Image Image::scaledDown(double scale) const {
    // Rounds the size exactly as blendScaled does, so the result fills the new transparent picture
    // with nothing clipped.
    Image out(std::max(1, static_cast<int>(std::lround(width_ * scale))),
              std::max(1, static_cast<int>(std::lround(height_ * scale))));
    out.blendScaled(*this, 0, 0, scale);
    return out;
}

Image Image::region(int x, int y, int width, int height) const {
    Image out(width, height);
    for (int row = 0; row < height; ++row)
        std::memcpy(out.pixel(0, row), pixel(x, y + row), static_cast<std::size_t>(width) * 4);
    return out;
}

} // namespace lg::tools
