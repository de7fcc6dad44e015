// The sprite batcher on a real GL ES context (SDL's offscreen one when there is no display).

#if LG_HAVE_DESKTOP

#include "platform/gles/GlesRenderer.h"

#include "platform/desktop/SdlPlatform.h"
#include "platform/gles/SpriteShaders.h"
#include "platform/headless/CpuCompositor.h"
#include "tests/platform/headless/TestQuads.h"

#include <array>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::DrawBatch;
using platform::FrameView;
using platform::TextureId;
using platform::Vertex;

class GlesRendererTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    // One context for the whole run, never torn down: closing it unloads the GL driver, whose
    // own memory the leak check would then find and be unable to name.
    static platform::SdlPlatform& gl() {
        static platform::SdlPlatform* platform = [] {
            platform::SdlPlatform::Options options;
            options.width = kSize;
            options.height = kSize;
            options.offscreen = true;
            options.sound = false;
            return new platform::SdlPlatform(options);
        }();
        return *platform;
    }
    void SetUp() override {
        if (!gl().ok()) GTEST_SKIP() << "no GL context on this machine: " << gl().error();
    }

    platform::GlesRenderer& renderer() { return gl().renderer(); }

    // A frame of kSize x kSize pixels showing world x and y from -1 to 1 on a black clear.
    void draw(const std::vector<Quad>& quads, const std::vector<DrawBatch>& batches, int width = kSize,
              int height = kSize) {
        renderer().drawFrame(quadFrame(width, height), quadVertices(quads), batches);
        ASSERT_TRUE(renderer().readPixels(pixels_, width_, height_)) << renderer().error();
    }
    void draw(const std::vector<Quad>& quads, TextureId texture = 0) {
        draw(quads, oneBatch(quads, texture));
    }
    // The pixel `x` across, `y` down from the top-left corner.
    Rgba pixel(int x, int y) const { return pixelAt(pixels_, width_, x, y); }
    // Red, green and blue: what the frame's alpha holds is up to the context's pixel format.
    static void expectNear(Rgba got, Rgba want, const char* where) { test::expectNear(got, want, where, 3); }

    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(GlesRendererTest, AQuadLandsWhereTheCameraPutsItTopRowFirst) {
    // The top-left quarter of the world view, in red.
    draw({Quad{-1, 0, 0, 1, {1, 0, 0, 1}}});
    EXPECT_EQ(width_, kSize);
    EXPECT_EQ(height_, kSize);
    expectNear(pixel(8, 8), {255, 0, 0, 255}, "top left");
    expectNear(pixel(56, 8), {0, 0, 0, 255}, "top right");
    expectNear(pixel(8, 56), {0, 0, 0, 255}, "bottom left");
}

TEST_F(GlesRendererTest, LaterQuadsDrawOverEarlierOnesAndAlphaBlends) {
    draw({Quad{-1, -1, 1, 1, {0, 0, 1, 1}}, Quad{-1, -1, 0, 1, {1, 1, 1, 0.5f}}});
    expectNear(pixel(16, 32), {128, 128, 255, 255}, "half white over blue");
    expectNear(pixel(48, 32), {0, 0, 255, 255}, "blue alone");
}

TEST_F(GlesRendererTest, TexturesAreSampledTopRowFirstAndBlendedAsPremultiplied) {
    // Top row: red, green; bottom row: blue, red at half alpha (premultiplied, as built).
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 128, 0, 0, 128};
    const TextureId texture = renderer().createTexture(2, 2, rgba, false);
    ASSERT_NE(texture, 0u);
    draw({Quad{-1, -1, 1, 1}}, texture);
    // Near the corners, where edge clamping keeps the linear filter on one texel.
    expectNear(pixel(3, 3), {255, 0, 0, 255}, "top left texel");
    expectNear(pixel(60, 3), {0, 255, 0, 255}, "top right texel");
    expectNear(pixel(3, 60), {0, 0, 255, 255}, "bottom left texel");
    // Half of red over black; a texel taken as straight alpha would give a quarter.
    expectNear(pixel(60, 60), {128, 0, 0, 255}, "half-transparent texel");
    renderer().destroyTexture(texture);
}

TEST_F(GlesRendererTest, EachBatchDrawsWithItsOwnTextureAndAnUnknownOneIsWhite) {
    const std::uint8_t green[] = {0, 255, 0, 255};
    const TextureId texture = renderer().createTexture(1, 1, green, false);
    ASSERT_NE(texture, 0u);
    renderer().destroyTexture(texture);
    const std::uint8_t red[] = {255, 0, 0, 255};
    const TextureId live = renderer().createTexture(1, 1, red, true);
    draw({Quad{-1, -1, 0, 1}, Quad{0, -1, 1, 1, {0.5f, 0.5f, 1, 1}}}, {{live, 0, 1}, {texture, 1, 1}});
    expectNear(pixel(16, 32), {255, 0, 0, 255}, "first batch, its texture");
    expectNear(pixel(48, 32), {128, 128, 255, 255}, "destroyed texture draws white, tinted");
    renderer().destroyTexture(live);
}

TEST_F(GlesRendererTest, TheShineBandBrightensTheMiddleOfItsSweepOnly) {
    draw({Quad{-1, -1, 1, 1, {1, 0, 0, 1}, 0.5f}}, {DrawBatch{0, 0, 1, true}});
    const Rgba centre = pixel(32, 32);
    EXPECT_EQ(centre[0], 255);
    EXPECT_GT(centre[1], 100) << "the band mixes towards white";
    expectNear(pixel(2, 61), {255, 0, 0, 255}, "bottom-left corner, away from the band");
    expectNear(pixel(61, 2), {255, 0, 0, 255}, "top-right corner, away from the band");
}

TEST_F(GlesRendererTest, APlainBatchDrawsNoShineBand) {
    draw({Quad{-1, -1, 1, 1, {1, 0, 0, 1}, 0.5f}}, {DrawBatch{0, 0, 1, false}});
    expectNear(pixel(32, 32), {255, 0, 0, 255}, "the plain shader ignores the band");
}

TEST_F(GlesRendererTest, TheOffscreenFrameFollowsTheFrameSize) {
    // Twice as wide as high: the world view is 4 units wide.
    draw({Quad{-2, -1, 2, 1, {0, 1, 0, 1}}}, {{0, 0, 1}}, 40, 20);
    EXPECT_EQ(width_, 40);
    EXPECT_EQ(height_, 20);
    expectNear(pixel(39, 19), {0, 255, 0, 255}, "the whole smaller frame is drawn");
}

TEST_F(GlesRendererTest, ImpossibleTexturesAreRefused) {
    const std::uint8_t pixel[] = {1, 2, 3, 4};
    EXPECT_EQ(renderer().createTexture(0, 1, pixel, false), 0u);
    EXPECT_EQ(renderer().createTexture(1, -1, pixel, false), 0u);
    EXPECT_EQ(renderer().createTexture(1, 1, nullptr, false), 0u);
    EXPECT_EQ(renderer().createTexture(1 << 20, 1, pixel, false), 0u);
}

// What a page does when the browser takes its WebGL context and gives it back: forget every GL
// object, then build them again. Here the context stays, so only the renderer's side is seen.
TEST_F(GlesRendererTest, ALostContextDrawsNothingAndOnceBackDrawsAgainWithOldTexturesWhite) {
    const std::uint8_t red[] = {255, 0, 0, 255};
    const TextureId before = renderer().createTexture(1, 1, red, false);
    ASSERT_NE(before, 0u);
    draw({Quad{-1, -1, 1, 1}}, before);
    expectNear(pixel(32, 32), {255, 0, 0, 255}, "before the loss");
    const std::uint32_t generation = renderer().textureGeneration();

    renderer().loseContext();
    EXPECT_FALSE(renderer().ok());
    EXPECT_TRUE(renderer().contextLost());
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_FALSE(renderer().readPixels(rgba, width, height)) << "no frame while lost";
    const TextureId meanwhile = renderer().createTexture(1, 1, red, false);
    EXPECT_NE(meanwhile, 0u) << "a texture made while lost is no failure of the image";
    EXPECT_NE(meanwhile, before);
    renderer().drawFrame(FrameView{kSize, kSize}, {}, {});
    EXPECT_FALSE(renderer().readPixels(rgba, width, height));
    EXPECT_EQ(renderer().textureGeneration(), generation) << "moves on when the context is back";

    ASSERT_TRUE(renderer().restoreContext()) << renderer().error();
    EXPECT_TRUE(renderer().ok());
    EXPECT_FALSE(renderer().contextLost());
    EXPECT_EQ(renderer().textureGeneration(), generation + 1);
    EXPECT_TRUE(renderer().restoreContext()) << "a second restore without a loss changes nothing";
    EXPECT_EQ(renderer().textureGeneration(), generation + 1);

    // Both shaders, the buffers and the white texture are there again; the ids from before the
    // loss, and those made while lost, draw white (tinted), never another image.
    const std::uint8_t green[] = {0, 255, 0, 255};
    const TextureId after = renderer().createTexture(1, 1, green, false);
    ASSERT_NE(after, 0u);
    EXPECT_NE(after, before);
    EXPECT_NE(after, meanwhile);
    const std::array<float, 4> tint{0.5f, 0.5f, 1, 1};
    draw({Quad{-1, -1, -0.5f, 1, tint}, Quad{-0.5f, -1, 0, 1, tint}, Quad{0, -1, 0.5f, 1},
          Quad{0.5f, -1, 1, 1, {1, 0, 0, 1}, 0.5f}},
         {{before, 0, 1}, {meanwhile, 1, 1}, {after, 2, 1}, {0, 3, 1, true}});
    expectNear(pixel(8, 32), {128, 128, 255, 255}, "an id from before the loss");
    expectNear(pixel(24, 32), {128, 128, 255, 255}, "an id made while lost");
    expectNear(pixel(40, 32), {0, 255, 0, 255}, "a texture made after");
    EXPECT_GT(pixel(56, 32)[1], 100) << "the shine shader is back";
    renderer().destroyTexture(after);
}

// A page's renderer takes the programs its page asked for before the code came, as they are
// (here a plain program whose fragment shader draws green whatever the sprite, so its use
// shows), reports a broken one as its own, and after a lost context compiles programs of its own.
GLuint askedShader(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

platform::GlProgram::Asked askedProgram(const char* vertex, const char* fragment) {
    platform::GlProgram::Asked asked{glCreateProgram(), askedShader(GL_VERTEX_SHADER, vertex),
                                     askedShader(GL_FRAGMENT_SHADER, fragment)};
    glAttachShader(asked.program, asked.vertex);
    glAttachShader(asked.program, asked.fragment);
    glLinkProgram(asked.program);
    return asked;
}

constexpr const char* kGreenFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
)";

TEST_F(GlesRendererTest, APageRendererTakesTheProgramsItsPageAskedForAndItsOwnAfterALoss) {
    struct Case {
        const char* name;
        const char* fragment; // of the plain program the page asked for
        const char* error;    // empty: it starts
    };
    const Case cases[] = {
        {"a program that draws green", kGreenFragment, ""},
        {"a fragment shader that does not compile", "#version 300 es\nvoid main() { oops; }\n",
         "fragment shader does not compile: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int askedFor = 0;
        platform::GlesRenderer page(platform::GlesRenderer::InPage{
            [&](const platform::SpriteProgramSources& sources) -> std::optional<platform::GlProgram::Asked> {
                ++askedFor;
                if (&sources != &platform::kPlainProgram) return std::nullopt;
                return askedProgram(sources.vertex, c.fragment);
            }});
        EXPECT_EQ(askedFor, 3) << "each program is looked for once";
        if (*c.error) {
            EXPECT_FALSE(page.finishSetup());
            EXPECT_EQ(page.error().rfind(c.error, 0), 0u) << page.error();
            continue;
        }
        ASSERT_TRUE(page.finishSetup()) << page.error();
        page.setOffscreen(true);
        const std::vector<Quad> red{Quad{-1, -1, 1, 1, {1, 0, 0, 1}}};
        const auto drawn = [&] {
            page.drawFrame(quadFrame(kSize, kSize), quadVertices(red), oneBatch(red, 0));
            std::vector<std::uint8_t> rgba;
            int width = 0, height = 0;
            EXPECT_TRUE(page.readPixels(rgba, width, height)) << page.error();
            return pixelAt(rgba, width, kSize / 2, kSize / 2);
        };
        expectNear(drawn(), {0, 255, 0, 255}, "the page's program");
        page.loseContext();
        ASSERT_TRUE(page.restoreContext()) << page.error();
        expectNear(drawn(), {255, 0, 0, 255}, "the renderer's own program after the loss");
        EXPECT_EQ(askedFor, 3) << "the page's programs went with the lost context";
    }
}

// A small scene: a textured quad turned a little, a tinted one and a half-transparent one
// over it, on a grey clear.
struct PictureScene {
    std::vector<Vertex> vertices;
    std::vector<DrawBatch> batches;
    FrameView view;
};

PictureScene pictureScene(TextureId texture) {
    PictureScene scene;
    scene.view.pixelWidth = 48;
    scene.view.pixelHeight = 32;
    scene.view.centerX = 0.5f;
    scene.view.halfHeight = 1;
    scene.view.clearR = scene.view.clearG = scene.view.clearB = 0.5f;
    auto quad = [&](std::array<float, 8> corners, std::array<float, 4> colour) {
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            scene.vertices.push_back({corners[i * 2], corners[i * 2 + 1], uv[i][0], uv[i][1], colour[0],
                                      colour[1], colour[2], colour[3], -1});
    };
    quad({-0.6f, -0.9f, 0.9f, -0.7f, 0.7f, 0.8f, -0.8f, 0.6f}, {1, 1, 1, 1});
    quad({0.6f, -0.5f, 1.8f, -0.5f, 1.8f, 0.5f, 0.6f, 0.5f}, {0.2f, 0.8f, 0.4f, 1});
    quad({-0.5f, -0.2f, 1.2f, -0.2f, 1.2f, 0.3f, -0.5f, 0.3f}, {1, 1, 1, 0.5f});
    scene.batches = {{texture, 0, 1}, {0, 1, 2}};
    return scene;
}

TEST_F(GlesRendererTest, APictureDrawnAwayFromTheScreenLeavesTheFrameAndMatchesTheCpuOne) {
    // A 4 x 4 texture of colour stripes with a transparent corner.
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            stripes.insert(stripes.end(),
                           {static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 80), 200,
                            static_cast<std::uint8_t>(x == 3 && y == 3 ? 0 : 255)});
    const TextureId texture = renderer().createTexture(4, 4, stripes.data(), false);
    ASSERT_NE(texture, 0u);
    draw({Quad{-1, -1, 1, 1, {1, 0, 0, 1}}});

    const PictureScene scene = pictureScene(texture);
    platform::Image gpu;
    ASSERT_TRUE(renderer().drawImage(scene.view, scene.vertices, scene.batches, gpu)) << renderer().error();
    ASSERT_EQ(gpu.width, 48);
    ASSERT_EQ(gpu.height, 32);
    std::vector<std::uint8_t> frame;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer().readPixels(frame, width, height));
    EXPECT_EQ(width, kSize) << "the frame on screen is the one drawn before";
    EXPECT_EQ(frame, pixels_);

    platform::CpuCompositor cpu;
    cpu.addTexture(texture, 4, 4, stripes.data(), false);
    const platform::Image composed = cpu.draw(scene.view, scene.vertices, scene.batches);
    ASSERT_EQ(composed.rgba.size(), gpu.rgba.size());
    // Edges are smoothed differently (mipmaps against oversampling); the bodies agree.
    long total = 0;
    int far = 0;
    for (std::size_t i = 0; i < gpu.rgba.size(); ++i) {
        const int difference = std::abs(gpu.rgba[i] - composed.rgba[i]);
        total += difference;
        far += difference > 40;
    }
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(gpu.rgba.size()), 4.0);
    EXPECT_LT(far, static_cast<int>(gpu.rgba.size() / 20));
    renderer().destroyTexture(texture);
}

} // namespace
} // namespace lg::test

#endif
