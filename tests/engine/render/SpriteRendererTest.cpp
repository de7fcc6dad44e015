/*
 * Checks the way from a sprite and its node's transform to drawn quads: first the corners and
 * bounds in world space, then the vertices and batches appended to a draw list. Corners run
 * bottom-left, bottom-right, top-right, top-left before any turn, and vertices are indexed in that
 * order, four to a quad. The shared sprite is 2 by 1 with its pivot in the middle, so an untouched
 * quad spans -1 to 1 across and -0.5 to 0.5 up. The last two tests use the draw list alone.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

constexpr float kNear = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
}

class SpriteRendererTest : public EngineTest {
  protected:
    SpriteRendererTest() {
        sprite.size = {2, 1};
        sprite.pivot = {0.5f, 0.5f};
        sprite.texture = 7;
        sprite.u0 = 0.25f;
        sprite.v0 = 0.5f;
        sprite.u1 = 0.75f;
        sprite.v1 = 1.0f;
    }
    SpriteRenderer& make(Vec3 at = {}, float rotation = 0, Vec3 scale = {1, 1, 1}) {
        Node& node = world().createNode("thing");
        node.setLocalPosition(at);
        node.setLocalRotation({0, 0, rotation});
        node.setLocalScale(scale);
        auto& renderer = node.addComponent<SpriteRenderer>();
        // Takes the address of the fixture's sprite; tests that need another pivot change the
        // sprite before calling make.
        renderer.setSprite(&sprite);
        return renderer;
    }
    Sprite sprite;
};

TEST_F(SpriteRendererTest, CornersFollowPivotPositionTurnAndScale) {
    sprite.pivot = {0, 0}; // bottom-left corner at the node
    SpriteRenderer& r = make({1, 2, 0}, 90, {2, 1, 1});
    QuadCorners c = r.worldCorners();
    // 2x1 scaled to 4x1, then turned a quarter counter-clockwise about (1, 2).
    expectNear(c[0], {1, 2});
    // The scaled corner lies at (4, 0) from the pivot; the turn makes it (0, 4), and the node's
    // (1, 2) brings it to (1, 6).
    expectNear(c[1], {1, 6});
    expectNear(c[2], {0, 6});
    expectNear(c[3], {0, 2});
}

struct BoundsCase {
    const char* what;
    float rotation;
    Vec3 scale;
    Rect expected;
};

TEST_F(SpriteRendererTest, WorldBoundsHoldTheTurnedAndScaledQuad) {
    const float diagonal = 1.5f * 0.70710678f; // (2 + 1) / 2 at 45 degrees
    // The bounds stay axis-aligned, so a quarter turn swaps the half extents 1 and 0.5, and at 45
    // degrees the corner (1, 0.5) reaches y = 1.5 * 0.7071 = 1.06. A negative scale must still
    // leave min below max.
    const BoundsCase cases[] = {
        {"plain", 0, {1, 1, 1}, {-1, -0.5f, 1, 0.5f}},
        {"scaled", 0, {2, 3, 1}, {-2, -1.5f, 2, 1.5f}},
        {"mirrored by a negative scale", 0, {-1, 1, 1}, {-1, -0.5f, 1, 0.5f}},
        {"quarter turn", 90, {1, 1, 1}, {-0.5f, -1, 0.5f, 1}},
        {"eighth turn", 45, {1, 1, 1}, {-diagonal, -diagonal, diagonal, diagonal}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rect b = make({}, c.rotation, c.scale).worldBounds();
        EXPECT_NEAR(b.minX, c.expected.minX, kNear);
        EXPECT_NEAR(b.minY, c.expected.minY, kNear);
        EXPECT_NEAR(b.maxX, c.expected.maxX, kNear);
        EXPECT_NEAR(b.maxY, c.expected.maxY, kNear);
    }
}

TEST_F(SpriteRendererTest, BoundsFollowTheParentsTransform) {
    Node& parent = world().createNode("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    SpriteRenderer& r = make({1, 0, 0});
    // Passing false keeps the local position (1, 0), which is then read in the parent's space and
    // so is scaled and moved with it.
    r.node().setParent(&parent, false);
    Rect b = r.worldBounds();
    EXPECT_NEAR(b.minX, 10, kNear); // (1 - 1) * 2 + 10
    EXPECT_NEAR(b.maxX, 14, kNear);
    EXPECT_NEAR(b.minY, -1, kNear);
    EXPECT_NEAR(b.maxY, 1, kNear);
}

TEST_F(SpriteRendererTest, FlipXMirrorsAboutThePivotAndSwapsTheTexture) {
    sprite.pivot = {0.25f, 0.5f}; // off centre, so mirroring moves the quad
    SpriteRenderer& r = make();
    r.setFlipX(true);
    Rect b = r.worldBounds();
    // With the pivot a quarter along the width of 2, the quad runs from -0.5 to 1.5; mirrored
    // about the pivot it runs from -1.5 to 0.5.
    EXPECT_NEAR(b.minX, -1.5f, kNear);
    EXPECT_NEAR(b.maxX, 0.5f, kNear);
    DrawList list;
    r.appendQuads(list, -1, {});
    // Bottom-left shows the texture's right edge.
    EXPECT_FLOAT_EQ(list.vertices()[0].u, 0.75f);
    EXPECT_FLOAT_EQ(list.vertices()[1].u, 0.25f);
}

TEST_F(SpriteRendererTest, ASizeOverridesTheSpritesOwnSize) {
    SpriteRenderer& r = make();
    r.setSize({4, 4});
    Rect b = r.worldBounds();
    EXPECT_NEAR(b.width(), 4, kNear);
    EXPECT_NEAR(b.height(), 4, kNear);
    // A zero size lifts the override, so the sprite's own width of 2 returns.
    r.setSize({0, 0});
    EXPECT_NEAR(r.worldBounds().width(), 2, kNear);
}

TEST_F(SpriteRendererTest, WithoutASpriteASizedRendererIsAPlainRectangle) {
    Node& node = world().createNode("panel");
    auto& r = node.addComponent<SpriteRenderer>();
    r.setColor({0, 0, 0, 0.5f});
    DrawList list;
    r.appendQuads(list, -1, {});
    EXPECT_EQ(list.quadCount(), 0u) << "no sprite and no size draws nothing";

    // The first call added nothing, so the same list can be used again. The rectangle is centred
    // on the node: 3 wide starts at -1.5, 2 high ends at 1.
    r.setSize({3, 2});
    r.appendQuads(list, -1, {});
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.batches()[0].texture, 0u); // untextured: white, tinted by the colour
    EXPECT_FLOAT_EQ(list.vertices()[0].x, -1.5f);
    EXPECT_FLOAT_EQ(list.vertices()[2].y, 1.0f);
    EXPECT_FLOAT_EQ(list.vertices()[0].a, 0.5f);
}

TEST_F(SpriteRendererTest, QuadCarriesTextureUvShineAndMaterialOffset) {
    SpriteRenderer& r = make();
    DrawList list;
    r.appendQuads(list, 0.3f, {0.1f, 0.2f});
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.batches()[0].texture, 7u);
    const auto& v = list.vertices();
    // Bottom-left corner: u0 shifted right, v1 (bottom) shifted up the texture (y up).
    EXPECT_FLOAT_EQ(v[0].u, 0.35f);
    EXPECT_FLOAT_EQ(v[0].v, 0.8f);
    EXPECT_FLOAT_EQ(v[2].u, 0.85f);
    EXPECT_FLOAT_EQ(v[2].v, 0.3f);
    for (const auto& vertex : v)
        EXPECT_FLOAT_EQ(vertex.shine, 0.3f);
}

struct ClampCase {
    Color color;
    Color drawn;
};

TEST(DrawList, ColourChannelsAreClampedSoAlphaOutOfRangeIsClearOrOpaque) {
    const ClampCase cases[] = {
        {{1, 1, 1, -0.5f}, {1, 1, 1, 0}},
        {{1, 1, 1, 2.5f}, {1, 1, 1, 1}},
        {{-1, 0.5f, 3, 0.25f}, {0, 0.5f, 1, 0.25f}},
    };
    for (const ClampCase& c : cases) {
        DrawList list;
        list.addQuad(0, {}, {}, c.color);
        for (const auto& v : list.vertices()) {
            EXPECT_FLOAT_EQ(v.r, c.drawn.r);
            EXPECT_FLOAT_EQ(v.g, c.drawn.g);
            EXPECT_FLOAT_EQ(v.b, c.drawn.b);
            EXPECT_FLOAT_EQ(v.a, c.drawn.a);
        }
    }
}

TEST(DrawList, NeighbouringQuadsOfOneTextureShareABatch) {
    DrawList list;
    // The last quad of texture 1 opens a third batch instead of joining the first, since merging
    // it would draw it before the quads of texture 2. Six quads of four vertices make 24.
    for (platform::TextureId texture : {1u, 1u, 2u, 2u, 2u, 1u})
        list.addQuad(texture, {}, {}, {});
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].quadCount, 2u);
    EXPECT_EQ(list.batches()[1].firstQuad, 2u);
    EXPECT_EQ(list.batches()[1].quadCount, 3u);
    EXPECT_EQ(list.batches()[2].texture, 1u);
    EXPECT_EQ(list.batches()[2].firstQuad, 5u);
    EXPECT_EQ(list.vertices().size(), 24u);
    list.clear();
    EXPECT_TRUE(list.batches().empty());
    EXPECT_EQ(list.quadCount(), 0u);
}

} // namespace
} // namespace lg::test
