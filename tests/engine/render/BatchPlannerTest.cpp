/*
 * Checks how a draw list is turned into batches: quads with the same texture are gathered when
 * that leaves the picture unchanged, and quads under an opaque full-screen cover are left out.
 * Each test fills a list, plans it and compares a short text of the batches. The quads carry their
 * number in the red channel, which goes through planning with the vertices, so the text shows both
 * the new order and what was dropped.
 */
#include "engine/render/BatchPlanner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// A unit square with its bottom-left corner at (x, y); its colour's red names it.
void square(DrawList& list, platform::TextureId texture, float x, float y, float name, float shine = -1) {
    // Number 3 becomes red 0.3, to be read back from the planned vertices. A shine below 0 means
    // no shine band.
    list.addQuad(texture, {Vec2{x, y}, Vec2{x + 1, y}, Vec2{x + 1, y + 1}, Vec2{x, y + 1}}, {},
                 {name / 10, 0, 0, 1}, shine);
}

// The names of the quads of each batch, in drawing order: "1 3|2".
std::string drawn(const BatchPlanner& planner) {
    std::string out;
    for (const platform::DrawBatch& batch : planner.batches()) {
        if (!out.empty()) out += '|';
        for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            if (q != batch.firstQuad) out += ' ';
            // Each quad has four vertices of one colour, so its first is enough. Adding 0.5 before
            // the cut to int rounds, as 0.3 times 10 may come out just under 3.
            out += std::to_string(static_cast<int>(planner.vertices()[q * 4].r * 10 + 0.5f));
        }
    }
    return out;
}

struct PlanCase {
    const char* what;
    std::vector<std::pair<platform::TextureId, float>> quads; // texture, x of the square
    const char* batches;
};

TEST(BatchPlanner, MergesPagesOnlyWherePassingOverNothingItCovers) {
    // Squares are one wide, so those at 2 and 4 are apart, and the third quad may be drawn before
    // the second. At 4.5 the page-2 square covers 4.5 to 5.5 and meets the one at 4 to 5; moving
    // that one forward would put it underneath, so three batches remain. Overlap within the joined
    // batch does no harm, because a quad is added at its end and still drawn after the earlier
    // ones.
    const PlanCase cases[] = {
        {"apart: the second page-1 quad joins the first", {{1, 0}, {2, 2}, {1, 4}}, "1 3|2"},
        {"the page-2 quad lies under the last one: no merging", {{1, 0}, {2, 4.5f}, {1, 4}}, "1|2|3"},
        {"overlapping quads of one page stay in order", {{1, 0}, {1, 0.5f}, {2, 5}, {1, 0.2f}}, "1 2 4|3"},
        {"a quad may join the batch it overlaps itself", {{1, 0}, {2, 3}, {1, 0.5f}}, "1 3|2"},
        {"three pages interleaved, all apart",
         {{1, 0}, {2, 2}, {3, 4}, {1, 6}, {2, 8}, {3, 10}},
         "1 4|2 5|3 6"},
    };
    for (const PlanCase& c : cases) {
        DrawList list;
        float name = 1;
        for (auto [texture, x] : c.quads)
            square(list, texture, x, 0, name++);
        BatchPlanner planner;
        planner.plan(list);
        EXPECT_EQ(drawn(planner), c.batches) << c.what;
        // Without a cover, planning reorders quads but drops none.
        EXPECT_EQ(planner.vertices().size(), list.vertices().size()) << c.what;
    }
}

TEST(BatchPlanner, ShineBandsGetBatchesOfTheirOwnAndPlanningStartsAfresh) {
    DrawList list;
    square(list, 1, 0, 0, 1);
    square(list, 1, 2, 0, 2, 0.5f);
    square(list, 1, 4, 0, 3);
    BatchPlanner planner;
    planner.plan(list);
    // The third quad passes over the shining one, which it does not touch, and joins the first;
    // the shining quad stays apart although its texture is the same.
    EXPECT_EQ(drawn(planner), "1 3|2");
    EXPECT_FALSE(planner.batches()[0].shine);
    EXPECT_TRUE(planner.batches()[1].shine);

    list.clear();
    square(list, 5, 0, 0, 7);
    // Uses the same planner again: batches and vertices of the first plan must not remain in the
    // second.
    planner.plan(list);
    EXPECT_EQ(drawn(planner), "7");
    EXPECT_EQ(planner.batches()[0].texture, 5u);
}

// A quad of the given corners, named by its red, as a plain colour (texture 0) unless told.
void quad(DrawList& list, float name, QuadCorners corners, float alpha = 1, platform::TextureId texture = 0,
          float shine = -1) {
    list.addQuad(texture, corners, {}, {name / 10, 0, 0, alpha}, shine);
}

QuadCorners box(float x0, float y0, float x1, float y1) {
    return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

// The screen shows x -4..4, y -2..2; quad 1 is the scene below, quad 2 the candidate cover,
// quad 3 what is drawn on top of it.
TEST(BatchPlanner, NothingUnderAnOpaqueFullScreenCoverIsDrawn) {
    const Rect screen{-4, -2, 4, 2};
    struct CoverCase {
        const char* what;
        QuadCorners corners;
        float alpha;
        platform::TextureId texture;
        float shine;
        const char* batches;
    };
    // The first turned cover holds the points with |x| + |y| up to 9, and a screen corner has 4 +
    // 2 = 6, so it hides everything. The second reaches only 5 and leaves the corners open,
    // although its bounding box contains the screen. Where the cover does not count, "1 2|3"
    // appears because quads 1 and 2 are both plain and merge; a texture or a shine band keeps them
    // in separate batches.
    const CoverCase cases[] = {
        {"a plain opaque cover past every edge", box(-30, -15, 30, 15), 1, 0, -1, "2|3"},
        {"exactly the screen", box(-4, -2, 4, 2), 1, 0, -1, "2|3"},
        {"corners the other way round (mirrored)",
         {Vec2{30, -15}, Vec2{-30, -15}, Vec2{-30, 15}, Vec2{30, 15}},
         1,
         0,
         -1,
         "2|3"},
        {"turned, still over the whole screen",
         {Vec2{0, -9}, Vec2{9, 0}, Vec2{0, 9}, Vec2{-9, 0}},
         1,
         0,
         -1,
         "2|3"},
        {"turned, its edge across a corner of the screen",
         {Vec2{0, -5}, Vec2{5, 0}, Vec2{0, 5}, Vec2{-5, 0}},
         1,
         0,
         -1,
         "1 2|3"},
        {"short of one edge", box(-4, -2, 3.9f, 2), 1, 0, -1, "1 2|3"},
        {"see-through", box(-30, -15, 30, 15), 0.99f, 0, -1, "1 2|3"},
        {"a picture, which may have holes", box(-30, -15, 30, 15), 1, 7, -1, "1|2|3"},
        {"with a shine band", box(-30, -15, 30, 15), 1, 0, 0.5f, "1|2|3"},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        quad(list, 1, box(-2, -1, 2, 1));
        quad(list, 2, c.corners, c.alpha, c.texture, c.shine);
        quad(list, 3, box(-1, -1, 1, 1), 1, 9);
        BatchPlanner planner;
        // lastCover gives the index of the cover, and planning starts at that quad, so the cover
        // itself is still drawn.
        planner.plan(list, list.lastCover(screen));
        EXPECT_EQ(drawn(planner), c.batches);
    }
}

TEST(BatchPlanner, TheLastOfTwoCoversHidesTheFirstAndTheQuadsBetween) {
    DrawList list;
    quad(list, 1, box(-9, -9, 9, 9));
    quad(list, 2, box(0, 0, 1, 1), 1, 4);
    quad(list, 3, box(-9, -9, 9, 9));
    quad(list, 4, box(0, 0, 1, 1), 1, 4);
    quad(list, 5, box(0, 1, 1, 2), 1, 4);
    // Indices count from 0, so 2 is the quad named 3.
    EXPECT_EQ(list.lastCover({-4, -2, 4, 2}), 2u);
    BatchPlanner planner;
    planner.plan(list, list.lastCover({-4, -2, 4, 2}));
    EXPECT_EQ(drawn(planner), "3|4 5");
    // With no cover the answer is 0, the same as for a cover in first place; either way planning
    // starts at the first quad and drops nothing.
    EXPECT_EQ(DrawList{}.lastCover({-4, -2, 4, 2}), 0u);
}

} // namespace
} // namespace lg::test
