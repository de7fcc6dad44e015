// The CPU stand-in for the sprite batcher's shader, as headless runs use it for photos: the
// same placement, texel order, premultiplied blending and batches as the GL tests ask of it.

#include "platform/headless/CpuCompositor.h"

#include "tests/platform/headless/TestQuads.h"

#include <gtest/gtest.h>
#include <vector>

namespace lg::test {
namespace {

using platform::CpuCompositor;
using platform::DrawBatch;
using platform::FrameView;
using platform::Image;

// Drawing world -1 to 1 across 64 pixels makes one world unit 32 pixels, so the edges at world 0
// fall on pixel 32. Sample points such as 8 and 56 stay well inside a quadrant, away from any edge
// rounding.
constexpr int kSize = 64;

// A frame of kSize x kSize pixels showing world x and y from -1 to 1 on a black clear.
Image draw(const CpuCompositor& compositor, const std::vector<Quad>& quads,
           const std::vector<DrawBatch>& batches) {
    return compositor.draw(quadFrame(kSize, kSize), quadVertices(quads), batches);
}

// Puts all the quads in a single batch, with texture 0 standing for untextured.
Image draw(const CpuCompositor& compositor, const std::vector<Quad>& quads, platform::TextureId texture = 0) {
    return draw(compositor, quads, oneBatch(quads, texture));
}

Rgba pixel(const Image& image, int x, int y) {
    return pixelAt(image.rgba, image.width, x, y);
}

TEST(CpuCompositor, QuadsLandWhereTheCameraPutsThemAndLaterOnesBlendOverEarlierOnes) {
    CpuCompositor compositor;
    // World y grows upwards while pixel y grows downwards, so the blue quad from y -1 to 0 fills
    // the bottom half of the image. List order is paint order: the white quad has to come after
    // the blue one to blend over it.
    Image image = draw(compositor, {Quad{-1, -1, 1, 0, {0, 0, 1, 1}}, Quad{-1, -1, 0, 0, {1, 1, 1, 0.5f}},
                                    Quad{-1, 0, 0, 1, {1, 0, 0, 1}}});
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.width, kSize);
    expectNear(pixel(image, 8, 8), {255, 0, 0, 255}, "top left: red");
    expectNear(pixel(image, 56, 8), {0, 0, 0, 255}, "top right: the clear colour");
    // Half white over blue gives 0.5 * 255 + 0.5 * 0, about 128, in red and green, and 255 in
    // blue. The quad's colour is given unmultiplied; adding it at full strength would give plain
    // white here.
    expectNear(pixel(image, 8, 56), {128, 128, 255, 255}, "bottom left: half white over blue");
    expectNear(pixel(image, 56, 56), {0, 0, 255, 255}, "bottom right: blue alone");
}

TEST(CpuCompositor, TexturesAreSampledTopRowFirstBlendedAsPremultipliedAndTinted) {
    CpuCompositor compositor;
    // Top row: red, green; bottom row: blue, red at half alpha (premultiplied, as built).
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 128, 0, 0, 128};
    compositor.addTexture(7, 2, 2, rgba, false);
    Image image = draw(compositor, {Quad{-1, -1, 1, 1}}, 7);
    // The samples sit within a few pixels of the corners, far outside the texel centres at pixels
    // 16 and 48, so neighbouring texels do not mix into the expected colours.
    expectNear(pixel(image, 3, 3), {255, 0, 0, 255}, "top left texel");
    expectNear(pixel(image, 60, 3), {0, 255, 0, 255}, "top right texel");
    expectNear(pixel(image, 3, 60), {0, 0, 255, 255}, "bottom left texel");
    // The texel's red is already multiplied by its alpha, so it is added as it is: 128 + 0 * 0.5 =
    // 128. Multiplying by alpha a second time would give about 64.
    expectNear(pixel(image, 60, 60), {128, 0, 0, 255}, "half of red over black");
    Image tinted = draw(compositor, {Quad{-1, -1, 1, 1, {0.5f, 1, 1, 1}}}, 7);
    expectNear(pixel(tinted, 3, 3), {128, 0, 0, 255}, "red tinted half");
}

TEST(CpuCompositor, EachBatchUsesItsOwnTextureAndAnUnknownOneDrawsWhite) {
    CpuCompositor compositor;
    const std::uint8_t red[] = {255, 0, 0, 255};
    const std::uint8_t green[] = {0, 255, 0, 255};
    compositor.addTexture(1, 1, 1, red, true);
    compositor.addTexture(2, 1, 1, green, false);
    // The second batch below still names texture 2, so its quad must fall back to white times its
    // tint: 0.5 * 255 is about 128.
    compositor.removeTexture(2);
    Image image =
        draw(compositor, {Quad{-1, -1, 0, 1}, Quad{0, -1, 1, 1, {0.5f, 0.5f, 1, 1}}}, {{1, 0, 1}, {2, 1, 1}});
    expectNear(pixel(image, 16, 32), {255, 0, 0, 255}, "first batch, its texture");
    expectNear(pixel(image, 48, 32), {128, 128, 255, 255}, "removed texture draws white, tinted");
}

TEST(CpuCompositor, TheShineBandBrightensTheMiddleOfItsSweepOnly) {
    CpuCompositor compositor;
    Image image = draw(compositor, {Quad{-1, -1, 1, 1, {1, 0, 0, 1}, 0.5f}});
    EXPECT_EQ(pixel(image, 32, 32)[0], 255);
    // The quad is pure red, so its green channel starts at 0 and whatever is found there comes
    // from the band.
    EXPECT_GT(pixel(image, 32, 32)[1], 100) << "the band mixes towards white";
    expectNear(pixel(image, 2, 61), {255, 0, 0, 255}, "bottom-left corner, away from the band");
}

TEST(CpuCompositor, AnEmptyViewMakesNoPicture) {
    CpuCompositor compositor;
    FrameView view;
    EXPECT_FALSE(compositor.draw(view, {}, {}).valid());
}

} // namespace
} // namespace lg::test
