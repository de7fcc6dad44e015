/*
 * Checks which quads the scene renderer gathers, in what order, and what it hands to the platform.
 * The fixture builds squares in a real world, each at its own x position; collect() fills a draw
 * list, and the x of each quad is turned back into a name, so a test can state the order from back
 * to front. Tests of draw() look instead at a recording platform renderer that keeps the counts
 * and the view of the last frame.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShineEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// A layer's place in this list is its number in a sort key: Background 0, Default 1, UI 2.
void writeLayers(const std::string& root) {
    EngineFixture::writeFile(root, "project.json", R"({"sortingLayers": ["Background", "Default", "UI"]})");
}

// Keeps what the scene renderer hands the platform.
class RecordingRenderer : public platform::Renderer {
  public:
    platform::TextureId createTexture(int, int, const std::uint8_t*, bool) override { return ++textures; }
    void destroyTexture(platform::TextureId) override {}
    void drawFrame(const platform::FrameView& v, const std::vector<platform::Vertex>& vertices,
                   const std::vector<platform::DrawBatch>& batches) override {
        view = v;
        quads = vertices.size() / 4;
        batchCount = batches.size();
        ++frames;
    }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    platform::TextureId textures = 0;
    platform::FrameView view;
    std::size_t quads = 0, batchCount = 0;
    int frames = 0;
};

class SceneRendererTest : public ::testing::Test {
  protected:
    // A 1x1 square named `name`, told apart in the draw list by its own x position.
    SpriteRenderer& square(const std::string& name, const std::string& layer = "Default", int order = 0,
                           Node* parent = nullptr) {
        Node& node = parent ? parent->createChild(name) : fx.world().createNode(name);
        // The number of names so far gives 0, 10, 20 and so on, which leaves neighbours far enough
        // apart that no two squares of size 1 round to the same key.
        float x = static_cast<float>(names.size()) * 10;
        node.setPosition({x, 0, 0});
        names[x] = name;
        auto& sprite = node.addComponent<SpriteRenderer>();
        sprite.setSize({1, 1});
        sprite.setSortingLayer(layer);
        sprite.setOrderInLayer(order);
        return sprite;
    }

    // Names of the drawn squares, back to front.
    std::vector<std::string> drawn() {
        DrawList list;
        renderer.collect(list);
        std::vector<std::string> order;
        for (std::size_t q = 0; q < list.quadCount(); ++q) {
            const platform::Vertex& v = list.vertices()[q * 4];
            // The first vertex of a quad is on its left edge, half a unit from the centre: a
            // square at 10 gives 9.5, plus 0.5 is 10, which is the key. Rounding to the nearest
            // ten lets particles near their node share its name. A position with no entry gives an
            // empty name.
            order.push_back(names[std::round((v.x + 0.5f) / 10) * 10]);
        }
        return order;
    }

    // Members are built in the order written here, and the renderer takes references to the two
    // above it, so it must stay below them.
    EngineFixture fx{writeLayers};
    RecordingRenderer platformRenderer;
    SceneRenderer renderer{fx.world(), fx.assets, platformRenderer};
    std::map<float, std::string> names;
};

using Names = std::vector<std::string>;

// Layer wins over order: "back" has order 100 and still comes first, "ui" has -5 and still comes
// last. The three squares of Default with order 1 fall back on the tree, where a parent comes
// before its child and the child before the parent's next sibling.
TEST_F(SceneRendererTest, SortsByLayerThenOrderThenTreeOrder) {
    Node& parent = square("parent", "Default", 1).node();
    square("ui", "UI", -5);
    square("back", "Background", 100);
    square("child", "Default", 1, &parent);
    square("low", "Default", 0);
    square("tie", "Default", 1);
    EXPECT_EQ(drawn(), (Names{"back", "low", "parent", "child", "tie", "ui"}));
}

// The unknown layer must be treated as Default, not put at an end: "typo" with order 2 lands
// between "default" with order 1 and "ui".
TEST_F(SceneRendererTest, AnUnknownLayerDrawsAsDefault) {
    square("ui", "UI");
    square("typo", "Nowhere", 2);
    square("default", "Default", 1);
    EXPECT_EQ(drawn(), (Names{"default", "typo", "ui"}));
    EXPECT_EQ(SceneRenderer::layerIndex(fx.assets, "Nowhere"),
              SceneRenderer::layerIndex(fx.assets, "Default"));
}

// Both have the same layer and order; "keeper" was made first, so creation order alone would draw
// it first.
TEST_F(SceneRendererTest, SurvivingNodesComeAfterTheScene) {
    square("keeper", "Default").node().markSurvivesSceneLoad();
    square("scene", "Default");
    EXPECT_EQ(drawn(), (Names{"scene", "keeper"}));
}

// No frame runs between these calls and the draw, so a removed component and a destroyed node must
// be skipped at once. "belowInactive" is active itself and is left out because of its parent.
TEST_F(SceneRendererTest, LeavesOutWhatIsHiddenOrGoing) {
    square("shown");
    Node& parent = square("inactive").node();
    parent.setActive(false);
    square("belowInactive", "Default", 0, &parent);
    square("disabled").setEnabled(false);
    square("removed").remove();
    square("destroyed").node().destroy();
    EXPECT_EQ(drawn(), Names{"shown"});
}

TEST_F(SceneRendererTest, ANodesDrawablesKeepTheirComponentOrder) {
    SpriteRenderer& first = square("node");
    auto& second = first.node().addComponent<SpriteRenderer>();
    second.setSize({1, 1});
    second.setColor({1, 0, 0, 1});
    DrawList list;
    renderer.collect(list);
    ASSERT_EQ(list.quadCount(), 2u);
    EXPECT_FLOAT_EQ(list.vertices()[0].g, 1.0f);
    EXPECT_FLOAT_EQ(list.vertices()[4].g, 0.0f);
}

TEST_F(SceneRendererTest, ParticlesSortByTheirOwnLayerAndOrder) {
    square("front", "Default", 5);
    Node& node = fx.world().createNode("sparks");
    node.setPosition({-100, 0, 0});
    // The node isn't made by square(), so its name is entered by hand; a burst of two gives two
    // quads that both read as "sparks".
    names[-100] = "sparks";
    auto& sparks = node.addComponent<ParticleSystem>();
    sparks.burst = 2;
    sparks.setSortingOrder(4);
    sparks.play();
    square("back", "Default", 3);
    EXPECT_EQ(drawn(), (Names{"back", "sparks", "sparks", "front"}));
    sparks.setSortingOrder(9);
    EXPECT_EQ(drawn(), (Names{"back", "front", "sparks", "sparks"}));
    sparks.setSortingLayer("Background");
    EXPECT_EQ(drawn(), (Names{"sparks", "sparks", "back", "front"}));
}

TEST_F(SceneRendererTest, AShineEffectPassesItsBandToTheSprite) {
    SpriteRenderer& sprite = square("star");
    auto& shine = sprite.node().addComponent<ShineEffect>();
    shine.speed = 1;
    shine.interval = 1;
    fx.step(30); // half way through the first sweep
    DrawList list;
    renderer.collect(list);
    EXPECT_NEAR(list.vertices()[0].shine, 0.5f, 0.02f);
    shine.setEnabled(false);
    // The same list is filled again; its first vertex can be the new one only if collect() starts
    // afresh. A negative shine means no band.
    renderer.collect(list);
    EXPECT_LT(list.vertices()[0].shine, 0.0f);
}

TEST_F(SceneRendererTest, MaterialOffsetScrollsEverySpriteOfIt) {
    square("a").setMaterial("clouds");
    square("b").setMaterial("clouds");
    square("c");
    // The offset is set on the material after the sprites took it, and shows in their texture
    // coordinates when the list is gathered; "c" has no material and stays at 0.
    fx.assets.materials().setOffset("clouds", {0.5f, 0});
    DrawList list;
    renderer.collect(list);
    EXPECT_FLOAT_EQ(list.vertices()[0].u, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices()[4].u, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices()[8].u, 0.0f);
}

TEST_F(SceneRendererTest, TextWithoutItsFontIsOneErrorAndTheRestStillDraws) {
    Node& label = fx.world().createNode("label");
    label.addComponent<Text>().setText("Hi");
    square("shown");
    EXPECT_EQ(drawn(), Names{"shown"});
    drawn();
    int errors = 0;
    for (const LogLine& line : fx.logLines)
        if (line.level == LogLevel::Error && line.text.find(Assets::fontFile("en")) != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(SceneRendererTest, DrawHandsTheFrameAndTheCameraViewToThePlatform) {
    square("a");
    square("b");
    fx.world().camera().setScreenSize(1000, 1000); // squarer than 4:3: more world shows above and below
    fx.world().camera().setCenter({1, 2});
    renderer.setClearColor({0.25f, 0.5f, 0.75f, 1});
    renderer.draw();
    EXPECT_EQ(platformRenderer.frames, 1);
    EXPECT_EQ(platformRenderer.quads, 2u);
    EXPECT_EQ(platformRenderer.batchCount, 1u);
    const platform::FrameView& view = platformRenderer.view;
    EXPECT_EQ(view.pixelWidth, 1000);
    EXPECT_EQ(view.pixelHeight, 1000);
    EXPECT_FLOAT_EQ(view.centerX, 1);
    EXPECT_FLOAT_EQ(view.centerY, 2);
    // The half height is 5 on a 4:3 screen, so half the width is 5 * 4 / 3 = 6.67; on a square
    // screen the width is kept and the height grows to match it.
    EXPECT_NEAR(view.halfHeight, 5.0f * 4 / 3, 1e-4);
    EXPECT_FLOAT_EQ(view.clearG, 0.5f);
}

// An advert's backdrop over the whole screen: the frame draws it and what lies on it, not the
// scene it hides; once it goes the scene is drawn again. The list it was gathered from keeps
// everything (a snapshot sees the scene).
TEST_F(SceneRendererTest, AnOpaqueCoverOverTheWholeScreenLeavesTheSceneUnderItUndrawn) {
    square("a");
    square("b");
    SpriteRenderer& cover = square("cover", "UI");
    cover.setSize({60, 30});
    cover.node().setPosition({0, 0, 0});
    square("onTop", "UI", 1);
    renderer.draw();
    // The cover and the square on it; at half opacity the two squares beneath count again, and
    // without the cover there are three.
    EXPECT_EQ(platformRenderer.quads, 2u);
    EXPECT_EQ(drawn().size(), 4u);

    cover.setColor({1, 1, 1, 0.5f});
    renderer.draw();
    EXPECT_EQ(platformRenderer.quads, 4u);
    cover.setColor({1, 1, 1, 1});
    cover.node().setActive(false);
    renderer.draw();
    EXPECT_EQ(platformRenderer.quads, 3u);
}

TEST_F(SceneRendererTest, SortKeyOfANodeIsWhatItShows) {
    Node& text = fx.world().createNode("text");
    auto& label = text.addComponent<Text>();
    label.setSortingLayer("UI");
    label.setOrderInLayer(3);
    Node& bare = fx.world().createNode("bare");
    SpriteRenderer& sprite = square("sprite", "Background", -2);
    EXPECT_EQ(SceneRenderer::sortKeyOf(text), (SortKey{2, 3, 0}));
    // A node with nothing to draw counts as Default with order 0.
    EXPECT_EQ(SceneRenderer::sortKeyOf(bare), (SortKey{1, 0, 0}));
    EXPECT_EQ(SceneRenderer::sortKeyOf(sprite.node()), (SortKey{0, -2, 0}));
}

} // namespace
} // namespace lg::test
