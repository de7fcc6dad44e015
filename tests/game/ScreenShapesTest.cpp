// Every scene on the four screen shapes we check (16:9, 20:9, 4:3 and a small 20:9 phone):
// what a child can press lies on the screen and no two targets overlap; what waits off-screen
// is out of sight; the grown-ups' notice stays readable.

#include "engine/input/BoxCollider.h"
#include "engine/input/HitTest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/flow/MainMenu.h"
#include "game/gallery/PlateGallery.h"
#include "platform/headless/MemoryPhotoStore.h"
#include "platform/headless/NullRenderer.h"
#include "tests/game/GameFixture.h"
#include "tests/game/flow/GrownUpAnswer.h"

#include <gtest/gtest.h>

namespace lg {
namespace {

using test::GameFixture;

// A screen size in pixels, as given to the camera. Each test loops over these sizes, opens a scene
// in a new GameFixture for each, and compares boxes in world units with the camera's visible
// rectangle, so one shape's scrolling, dialogs or preferences never reach the next.
struct Shape {
    int width, height;
};
// The second and the last have the same 20:9 ratio and differ in pixels only. That matters where a
// font size is turned into pixels: for an equal visible height, 360 rows give a letter a third of
// the pixels that 1080 rows give it.
const Shape kShapes[] = {{1280, 720}, {2400, 1080}, {2048, 1536}, {800, 360}};

std::string nameOf(const Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// The comparisons are strict, so boxes that only share an edge stand apart: 0..1 and 1..2 fail on
// 1 < 1.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}
bool inside(const Rect& inner, const Rect& outer) {
    // World units forgiven for float rounding, since anchored things may end exactly at the
    // screen's edge. Against an edge at 8, a box reaching 8.0005 is inside and one reaching 8.002
    // is not.
    constexpr float kSlack = 1e-3f;
    return inner.minX >= outer.minX - kSlack && inner.maxX <= outer.maxX + kSlack &&
           inner.minY >= outer.minY - kSlack && inner.maxY <= outer.maxY + kSlack;
}

// Where a press lands on the node: its collider's box, else its sprite's.
Rect hitBox(const Node& node) {
    // The collider goes first, even when the node has a sprite of another size. A node with
    // neither gives an empty Rect.
    if (const BoxCollider* box = node.get<BoxCollider>()) {
        const Affine m = node.worldMatrix();
        // Starts inside out, so the first corner replaces all four limits.
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        // All four corners are needed because the node may be turned or mirrored, and then other
        // corners become the outermost. A 2 x 1 box turned by 90 degrees comes out 1 wide and 2
        // high. At slanted angles the result is the upright box around the shape, larger than the
        // shape itself.
        for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
            const Vec2 p = m.apply(box->center + Vec2{corner.x * box->size.x, corner.y * box->size.y});
            r = {std::min(r.minX, p.x), std::min(r.minY, p.y), std::max(r.maxX, p.x), std::max(r.maxY, p.y)};
        }
        return r;
    }
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    return sprite ? sprite->worldBounds() : Rect{};
}

class ScreenShapesTest : public ::testing::Test {
  protected:
    // The ASSERT inside leaves only this helper, not the test that called it; the failure is still
    // recorded.
    void open(GameFixture& fx, const std::string& scene, const Shape& shape, double seconds = 0.5) {
        // Gives LoadingScene a builder that adds nothing.
        fx.world().registerScene("LoadingScene", [](World&) {});
        ASSERT_TRUE(fx.startScene(scene, 1)) << scene;
        // The size has to be set before the frames run, because the anchors place their nodes by
        // the screen's shape during those frames.
        fx.world().camera().setScreenSize(shape.width, shape.height);
        fx.runFor(seconds); // the anchors pin, the set-up slides in
    }
    // The buttons a child can press now: on top where they are (not under a dialog's dim),
    // each with its box. A dim that takes a tap anywhere is the screen itself, not a target.
    static std::vector<std::pair<Node*, Rect>> pressable(GameFixture& fx) {
        std::vector<std::pair<Node*, Rect>> found;
        const float screenWidth = fx.world().camera().visibleRect().width();
        fx.world().forEachNode([&](Node& node) {
            const Button* button = node.get<Button>();
            // forEachNode also visits inactive nodes, so buttons of closed dialogs have to be
            // dropped here.
            if (!button || !button->pressable() || !node.activeInHierarchy()) return;
            const Rect box = hitBox(node);
            if (box.width() >= screenWidth) return;
            const Vec2 middle{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
            // Only the middle of the box is probed. A button partly covered by another still
            // counts while its middle is free, which lets the overlap check find it; one whose
            // middle is covered is left out. The node pointers are meant for use before the next
            // frame.
            if (HitTest::topmostAt(fx.world(), middle).node == &node) found.emplace_back(&node, box);
        });
        return found;
    }
    // On the screen, and apart: a button inside another (a lock on its card) is its part.
    static void expectOnScreenAndApart(GameFixture& fx, const std::string& where,
                                       const std::vector<std::string>& scrolledOff = {}) {
        const Rect screen = fx.world().camera().visibleRect();
        const auto targets = pressable(fx);
        // Without this, a scene that offers no button would pass, since the loops below would have
        // nothing to check.
        EXPECT_FALSE(targets.empty()) << where;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto& [node, box] = targets[i];
            // The names in scrolledOff are excused from lying on the screen only; the overlap
            // check below still holds for them.
            const bool mayScroll =
                std::find(scrolledOff.begin(), scrolledOff.end(), node->name()) != scrolledOff.end();
            if (!mayScroll) {
                EXPECT_TRUE(inside(box, screen)) << where << ": " << node->name() << " is cut off";
            }
            // Starting after i compares each pair once and no box with itself: 4 targets make 6
            // pairs.
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const auto& [other, otherBox] = targets[j];
                if (node->isAncestorOf(*other) || other->isAncestorOf(*node)) continue;
                EXPECT_FALSE(overlap(box, otherBox))
                    << where << ": " << node->name() << " on " << other->name();
            }
        }
    }
};

TEST_F(ScreenShapesTest, TheMainMenuAndItsPrivacyNoticeFitEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        // The preferences start empty, so this is a first launch and the privacy notice is up.
        GameFixture first;
        open(first, "MainMenu", shape);
        expectOnScreenAndApart(first, "privacy notice");
        const Text& notice = *first.get("notice").get<Text>();
        const Rect screen = first.world().camera().visibleRect();
        EXPECT_TRUE(inside(hitBox(first.get("frame")), screen)) << "the notice's frame is cut off";
        // Height in screen pixels: world units times pixels per world unit. With a font size of
        // 0.5 and 10 units visible on 360 rows, 0.5 * 360 / 10 gives 18, just enough.
        EXPECT_GE(notice.fontSize() * static_cast<float>(shape.height) / screen.height(), 18.0f)
            << "lines too small to read";

        GameFixture later;
        // Stored before the scene loads, so that the menu starts as on a launch after the notice
        // was answered. The longer run of 3 seconds gives the banner time to be there.
        later.prefs.setInt(MainMenu::kPrivacyKey, 1);
        open(later, "MainMenu", shape, 3.0);
        expectOnScreenAndApart(later, "menu");
        Node* banner = later.find("HouseAdBanner");
        ASSERT_NE(banner, nullptr) << "a later launch shows the banner";
        for (const auto& [button, box] : pressable(later))
            EXPECT_FALSE(overlap(banner->get<SpriteRenderer>()->worldBounds(), box))
                << "the banner on " << button->name();
    }
}

TEST_F(ScreenShapesTest, TheSelectionsArrowsStandClearOfEveryCard) {
    // The cards and their locks scroll through the screen.
    const std::vector<std::string> scrolling{"Drumsticks", "Kebab",      "Corn",
                                             "Fish",       "LambChops",  "Sausage",
                                             "adShownOne", "adShownTwo", "adShownthree"};
    // The loop over arrows and cards takes the first six names of the list as the cards, so the
    // three locks must stay at its end.
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        GameFixture fx;
        open(fx, "Selection", shape);
        expectOnScreenAndApart(fx, "selection", scrolling);
        // Compares the boxes directly because pressable() leaves out a card whose middle lies
        // under an arrow, and such a card would escape the check above.
        for (const char* arrow : {"arrowLeft", "arrowRight"})
            for (const std::string& card : std::vector<std::string>(scrolling.begin(), scrolling.begin() + 6))
                EXPECT_FALSE(overlap(hitBox(fx.get(arrow)), hitBox(fx.get(card)))) << arrow << " on " << card;
    }
}

// A dialog's dim darkens all of the screen behind it and takes every press there, also
// while it waits inactive for its dialog.
TEST_F(ScreenShapesTest, EveryDimCoversTheWholeScreen) {
    for (const char* scene : {"MainMenu", "Selection", "Making", "Decor"}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(scene) + " " + nameOf(shape));
            GameFixture fx;
            open(fx, scene, shape);
            const Rect screen = fx.world().camera().visibleRect();
            int dims = 0;
            // Inactive dims are visited too, so a dialog need not be opened to have its dim
            // measured. The ASSERT inside ends the visit to that one node only.
            fx.world().forEachNode([&](Node& node) {
                const std::string& name = node.name();
                if (name != "dim" && !name.ends_with("Dim")) return;
                ++dims;
                const SpriteRenderer* look = node.get<SpriteRenderer>();
                ASSERT_NE(look, nullptr) << name;
                // The screen must lie inside the dim, not the other way round. The sprite's bounds
                // decide what is darkened, the hit box below what takes the presses, and the two
                // can differ.
                EXPECT_TRUE(inside(screen, look->worldBounds()))
                    << name << " leaves part of the screen bright";
                EXPECT_TRUE(inside(screen, hitBox(node))) << name << " lets presses through at the edge";
            });
            // Dims are found by name, so a renamed one would otherwise drop out of the test
            // unnoticed.
            EXPECT_GT(dims, 0);
        }
    }
}

// A card cut at the edge looks like one a child could take; at rest, whichever dish is in the
// middle, each card is whole on the screen or out of sight.
TEST_F(ScreenShapesTest, EverySelectionCardAtRestIsWholeOrOutOfSight) {
    // In the order of the list from left to right: the index is also the number of swipes that
    // bring the card to the middle.
    const char* cards[] = {"Drumsticks", "Kebab", "Corn", "Fish", "LambChops", "Sausage"};
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        GameFixture fx;
        open(fx, "Selection", shape);
        const Rect screen = fx.world().camera().visibleRect();
        for (int middle = 0; middle < 6; ++middle) {
            SCOPED_TRACE(std::string("middle: ") + cards[middle]);
            if (middle > 0) {
                // One swipe to the left brings the next dish in.
                const float gap = fx.get(cards[1]).position().x - fx.get(cards[0]).position().x;
                // The drag is one card gap long and centred on the list. With a gap of 4 it runs
                // from 2 right of the middle to 2 left of it, in 10 frames, and then 1.5 seconds
                // let the list settle.
                const Vec2 list = fx.get("dishList").position().xy();
                fx.pressAndMove(list + Vec2{gap / 2, 0}, list - Vec2{gap / 2, 0}, 10);
                fx.release();
                fx.runFor(1.5);
            }
            // Makes sure the list rests on the expected card; a list still moving, or one that
            // skipped a card, would make the edge check below meaningless.
            ASSERT_NEAR(fx.get(cards[middle]).position().x, fx.get("dishList").position().x, 0.05f);
            for (const char* card : cards) {
                // The drawn bounds count here, not the hit box, because the question is what a
                // child sees.
                const Rect box = fx.get(card).get<SpriteRenderer>()->worldBounds();
                EXPECT_TRUE(inside(box, screen) || !overlap(box, screen)) << card << " is cut at the edge";
            }
        }
    }
}

TEST_F(ScreenShapesTest, TheStationsButtonsFitAndItsToolsWaitOutOfSight) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        GameFixture fx;
        open(fx, "Making", shape, 1.0);
        expectOnScreenAndApart(fx, "station");
        const Rect screen = fx.world().camera().visibleRect();
        // get() throws for an inactive node, so these tools must be active already and hidden by
        // their place alone.
        for (const char* waiting : {"onionPlate", "sauce bottle", "blackpepper", "salt", "stick"})
            EXPECT_FALSE(overlap(hitBox(fx.get(waiting)), screen)) << waiting << " shows before its turn";
    }
}

TEST_F(ScreenShapesTest, TheDecorationsButtonsFitBeforeAndAfterDone) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        GameFixture fx;
        open(fx, "Decor", shape);
        // Each category button is tapped before measuring, so the check covers the screen as it
        // stands after all four were used.
        for (const char* button : {"drink button", "napkin button", "salad button", "sauce button"})
            fx.tap(button);
        fx.step();
        expectOnScreenAndApart(fx, "decorating");
        fx.tap("done button");
        fx.runFor(1.5);
        expectOnScreenAndApart(fx, "rewarded");
    }
}

TEST_F(ScreenShapesTest, TheGrownUpsPanelAndItsPlaySettingsFitEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        GameFixture fx;
        open(fx, "Decor", shape);
        // The order is fixed: the gear opens the settings, these lead to the grown-up check, and
        // only a passed check opens the panel.
        fx.tap("settingsGear");
        fx.tap("settingsGrownUps");
        test::passGrownUpCheck(fx);
        expectOnScreenAndApart(fx, "grown-ups' panel");
        fx.tap("grownUpsPlaySettings");
        // node() also finds inactive nodes, so a panel that stayed closed fails this line instead
        // of throwing.
        ASSERT_TRUE(fx.node("playSettingsPanel").activeInHierarchy());
        expectOnScreenAndApart(fx, "play settings");
        // That is 1 + 10 + 6 = 17 buttons. An exact count also shows that nothing behind the panel
        // can still be pressed.
        EXPECT_EQ(pressable(fx).size(), 1 + 5 * 2 + 3 * 2u) << "close, two per choice, two per level";
        const Rect screen = fx.world().camera().visibleRect();
        const Text& label = *fx.get("calmScreenLabel").get<Text>();
        EXPECT_GE(label.fontSize() * static_cast<float>(shape.height) / screen.height(), 14.0f)
            << "lines too small to read";
    }
}

TEST_F(ScreenShapesTest, AFullFridgeAndItsLargePhotoFitEveryShape) {
    // The renderer and the photo store are declared before the fixtures that hold pointers to
    // them, so they outlive every one, and all shapes show the same twelve photos.
    platform::NullRenderer renderer;
    platform::MemoryPhotoStore photos;
    PlateGallery gallery(photos);
    // Each picture is 8 x 5 pixels of 4 bytes, 160 bytes in all. Twelve fill the door up to
    // magnet12, which is tapped below.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(gallery.add(platform::Image{8, 5, std::vector<std::uint8_t>(8 * 5 * 4, 90)}));
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(nameOf(shape));
        GameFixture fx({}, {&renderer, &photos});
        open(fx, "Fridge", shape);
        expectOnScreenAndApart(fx, "fridge door");
        fx.tap("magnet12");
        ASSERT_TRUE(fx.find("bigView")) << "the last magnet opens";
        expectOnScreenAndApart(fx, "large photo");
        const Rect screen = fx.world().camera().visibleRect();
        EXPECT_TRUE(inside(hitBox(*fx.get("bigPhoto").findChild("frame")), screen));
        EXPECT_FALSE(overlap(hitBox(*fx.get("bigPhoto").findChild("frame")), hitBox(fx.get("closeButton"))));
    }
}

} // namespace
} // namespace lg
