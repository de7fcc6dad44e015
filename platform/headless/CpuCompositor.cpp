/*
 * Rasterises textured quads into a float canvas twice the picture's width and height, then
 * averages each 2x2 block into one output pixel. draw() clears the canvas and walks the batches in
 * order; drawQuad() maps a quad to canvas coordinates and splits it into two triangles;
 * drawTriangle() samples, tints, shines and blends pixel by pixel. Colours stay premultiplied from
 * texel to canvas. Drawing only reads the stored textures, so they must be added before the draw
 * that uses them.
 */
#include "platform/headless/CpuCompositor.h"

#include <algorithm>
#include <cmath>

namespace lg::platform {

namespace {

constexpr int kOversample = 2;
// As the GL shader's shine band.
constexpr float kBandHalfWidth = 0.12f;
constexpr float kBandStrength = 0.6f;

// Brings a texel index from outside the texture back inside. With size 4, -1 becomes 3 when
// repeating, as fmod keeps the sign and the span is added, and 0 when clamping.
float wrapCoordinate(float value, int size, bool repeat) {
    if (repeat) {
        const float span = static_cast<float>(size);
        value = std::fmod(value, span);
        return value < 0 ? value + span : value;
    }
    return std::clamp(value, 0.0f, static_cast<float>(size - 1));
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line a-b the
// point p lies, and zero means on it.
float edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Rounds to the nearest byte after clamping: 0.5 gives 127.5 and so 128, 1.2 gives 255.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Bad input is ignored and leaves a texture already under the id in place; good input replaces it.
void CpuCompositor::addTexture(TextureId id, int width, int height, const std::uint8_t* rgba, bool repeat) {
    if (id == 0 || width <= 0 || height <= 0 || rgba == nullptr) return;
    Texture texture{width, height, repeat, {}};
    // Premultiplied already, as every renderer takes its textures.
    texture.texels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    textures_[id] = std::move(texture);
}

CpuCompositor::Rgba CpuCompositor::Texture::sample(float u, float v) const {
    // Texel centres sit at half-pixel positions, as in GL.
    const float x = u * static_cast<float>(width) - 0.5f;
    const float y = v * static_cast<float>(height) - 0.5f;
    // With width 4, u = 0.5 gives x = 1.5, so texels 1 and 2 count half each. At u = 0, x is -0.5
    // and the left neighbour is texel -1, which needs wrapCoordinate().
    const float x0 = std::floor(x), y0 = std::floor(y);
    const float fx = x - x0, fy = y - y0;
    Rgba out{0, 0, 0, 0};
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int tx = static_cast<int>(wrapCoordinate(x0 + static_cast<float>(dx), width, repeat));
            const int ty = static_cast<int>(wrapCoordinate(y0 + static_cast<float>(dy), height, repeat));
            // The four weights add up to 1/255, which also scales the bytes to 0..1.
            const float weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) / 255.0f;
            const std::uint8_t* texel = &texels[(static_cast<std::size_t>(ty) * width + tx) * 4];
            for (std::size_t c = 0; c < 4; ++c)
                out[c] += weight * static_cast<float>(texel[c]);
        }
    }
    return out;
}

Image CpuCompositor::draw(const FrameView& view, const std::vector<Vertex>& vertices,
                          const std::vector<DrawBatch>& batches) const {
    Image image;
    if (view.pixelWidth <= 0 || view.pixelHeight <= 0) return image;
    Canvas canvas{view.pixelWidth * kOversample, view.pixelHeight * kOversample, {}};
    canvas.pixels.resize(static_cast<std::size_t>(canvas.width) * canvas.height * 4);
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) {
        canvas.pixels[i] = view.clearR;
        canvas.pixels[i + 1] = view.clearG;
        canvas.pixels[i + 2] = view.clearB;
        canvas.pixels[i + 3] = 1;
    }
    // Vertices left over after the last whole quad are dropped, and each batch is cut at that quad
    // too.
    const std::size_t quads = vertices.size() / 4;
    // drawQuad() divides by halfHeight, so at zero or less the picture is just the clear colour.
    if (view.halfHeight > 0) {
        for (const DrawBatch& batch : batches) {
            auto found = textures_.find(batch.texture);
            const Texture* texture = found == textures_.end() ? nullptr : &found->second;
            const std::size_t end =
                std::min<std::size_t>(quads, std::size_t{batch.firstQuad} + batch.quadCount);
            for (std::size_t q = batch.firstQuad; q < end; ++q)
                drawQuad(canvas, view, &vertices[q * 4], texture);
        }
    }
    image.width = view.pixelWidth;
    image.height = view.pixelHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    constexpr float kShare = 1.0f / (kOversample * kOversample);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kOversample; ++sy)
                for (int sx = 0; sx < kOversample; ++sx) {
                    const std::size_t at = (static_cast<std::size_t>(y * kOversample + sy) * canvas.width +
                                            static_cast<std::size_t>(x * kOversample + sx)) *
                                           4;
                    for (std::size_t c = 0; c < 4; ++c)
                        sum[c] += canvas.pixels[at + c];
                }
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            // The clear colour is opaque, so the result is too: premultiplied equals straight.
            for (std::size_t c = 0; c < 4; ++c)
                out[c] = toByte(sum[c] * kShare);
        }
    }
    return image;
}

void CpuCompositor::drawQuad(Canvas& canvas, const FrameView& view, const Vertex* quad,
                             const Texture* texture) const {
    const float halfWidth =
        view.halfHeight * static_cast<float>(view.pixelWidth) / static_cast<float>(view.pixelHeight);
    // Canvas pixels per world unit. For 1280x720 with halfHeight 5, halfWidth is about 8.89 and
    // both scales are 144 on the 2560x1440 canvas.
    const float scaleX = static_cast<float>(canvas.width) / 2 / halfWidth;
    const float scaleY = static_cast<float>(canvas.height) / 2 / view.halfHeight;
    static constexpr float kLocal[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ScreenVertex corners[4];
    // World y grows upwards but canvas rows grow downwards, so y is subtracted: centerY +
    // halfHeight lands on row 0.
    for (int i = 0; i < 4; ++i) {
        corners[i] = {(quad[i].x - view.centerX) * scaleX + static_cast<float>(canvas.width) / 2,
                      static_cast<float>(canvas.height) / 2 - (quad[i].y - view.centerY) * scaleY, &quad[i],
                      kLocal[i][0], kLocal[i][1]};
    }
    // Both triangles start at corner 0, whose shine drawTriangle() takes, so the two halves share
    // one band.
    drawTriangle(canvas, corners[0], corners[1], corners[2], texture);
    drawTriangle(canvas, corners[0], corners[2], corners[3], texture);
}

void CpuCompositor::drawTriangle(Canvas& canvas, const ScreenVertex& a, const ScreenVertex& b,
                                 const ScreenVertex& c, const Texture* texture) const {
    const float area = edge(a.x, a.y, b.x, b.y, c.x, c.y);
    if (std::fabs(area) < 1e-6f) return;
    // Clipped to the canvas, so a triangle wholly outside leaves an empty loop and no index goes
    // out of range.
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int maxX = std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int maxY = std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const Vertex& va = *a.source;
    const Vertex& vb = *b.source;
    const Vertex& vc = *c.source;
    for (int py = minY; py <= maxY; ++py) {
        for (int px = minX; px <= maxX; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            // Dividing by the signed area makes the weights positive inside the triangle for
            // either winding.
            const float wa = edge(b.x, b.y, c.x, c.y, x, y) / area;
            const float wb = edge(c.x, c.y, a.x, a.y, x, y) / area;
            const float wc = 1 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            auto mix = [&](float Vertex::*field) { return wa * va.*field + wb * vb.*field + wc * vc.*field; };
            const float alpha = mix(&Vertex::a);
            Rgba colour{mix(&Vertex::r) * alpha, mix(&Vertex::g) * alpha, mix(&Vertex::b) * alpha, alpha};
            const Rgba texel = texture ? texture->sample(mix(&Vertex::u), mix(&Vertex::v)) : Rgba{1, 1, 1, 1};
            for (std::size_t ch = 0; ch < 4; ++ch)
                colour[ch] *= texel[ch];
            // A negative shine means no band. From 0 to 1 the centre moves from -0.12 to 1.12, so
            // the band starts and ends just off the quad; across runs from 0 at corner 0 to 1 at
            // corner 2.
            if (va.shine >= 0) {
                const float centre = -kBandHalfWidth + (1 + 2 * kBandHalfWidth) * va.shine;
                const float across = (wa * a.localX + wb * b.localX + wc * c.localX + wa * a.localY +
                                      wb * b.localY + wc * c.localY) *
                                     0.5f;
                const float band =
                    (1 - smoothstep(0, kBandHalfWidth, std::fabs(across - centre))) * kBandStrength;
                // White at this coverage equals alpha when premultiplied, so the colour moves
                // towards alpha, not 1: 0.2 with alpha 0.5 and band 0.6 becomes 0.38.
                for (std::size_t ch = 0; ch < 3; ++ch)
                    colour[ch] += (colour[3] - colour[ch]) * band;
            }
            float* pixel = &canvas.pixels[(static_cast<std::size_t>(py) * canvas.width + px) * 4];
            // The canvas starts with alpha 1 and this blend keeps it there: a + 1 * (1 - a).
            for (std::size_t ch = 0; ch < 4; ++ch)
                pixel[ch] = colour[ch] + pixel[ch] * (1 - colour[3]);
        }
    }
}

} // namespace lg::platform
