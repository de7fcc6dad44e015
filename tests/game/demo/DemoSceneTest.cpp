// The Demo scene as a player meets it: the real scene file over the built asset folder.

#include "engine/audio/SoundSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/demo/DemoCelebration.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

// The fixture is a base class here, so the tests call its helpers directly. SetUp() has already
// run one frame when a test body starts.
class DemoScene : public ::testing::Test, public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startScene("Demo"));
        step();
    }
    // Compares only the end of the path, so the location of the asset folder does not matter.
    bool soundLoaded(const std::string& pathEnd) const {
        return std::any_of(audioDevice.loadedPaths.begin(), audioDevice.loadedPaths.end(),
                           [&](const std::string& path) { return path.ends_with(pathEnd); });
    }
    Vec2 at(const char* name) const { return get(name).position().xy(); }
};

TEST_F(DemoScene, LoadsWithoutAComplaint) {
    runFor(3);
    // Any line above Info level fails the test and prints its own text.
    for (const LogLine& line : logLines)
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(DemoScene, TheButtonCelebratesWithSoundSparklesASpinAndACount) {
    runFor(2); // the button has grown in
    const Vec2 button = at("popButton");
    tap(button);
    tap(button);
    EXPECT_TRUE(logged("demo: celebration 2"));
    EXPECT_EQ(get("buttonLabel").get<Text>()->text(), "Pop! x2");
    EXPECT_TRUE(get("sparkles").get<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(soundLoaded("sounds/sparkle.ogg"));
    runFor(1.5);
    // Two quick spins still leave the star upright, a whole turn on.
    EXPECT_NEAR(get("star").localRotation().z, 360.0f, 0.01f);
}

TEST_F(DemoScene, TheStrawberryIsCarriedOnTopByWhereItWasGrabbedAndPutDown) {
    const Vec2 start = at("strawberry");
    // Grabbed off centre on purpose: a strawberry that jumped to the pointer would end 0.3 and 0.2
    // away from the positions expected below.
    const Vec2 grab = start + Vec2{0.3f, 0.2f};
    auto& sprite = *get("strawberry").get<SpriteRenderer>();
    const std::string restLayer = sprite.sortingLayer();
    pressAndMove(grab, grab + Vec2{-4, 2});
    EXPECT_EQ(sprite.sortingLayer(), "dragLayer");
    EXPECT_TRUE(soundLoaded("sounds/pop1.ogg"));
    release();
    EXPECT_NEAR(at("strawberry").x, start.x - 4, 1e-3f);
    EXPECT_NEAR(at("strawberry").y, start.y + 2, 1e-3f);
    EXPECT_EQ(sprite.sortingLayer(), restLayer);
    EXPECT_TRUE(logged("demo: strawberry dropped at"));
}

TEST_F(DemoScene, TheStrawberryCannotBeDraggedOffTheScreen) {
    const Vec2 start = at("strawberry");
    // Far past the bottom right corner, so both axes are limited at once. It is the node's
    // position that stops at the edge, not the outline of its picture.
    pressAndMove(start, start + Vec2{40, -40});
    release();
    const Rect screen = world().camera().visibleRect();
    EXPECT_NEAR(at("strawberry").x, screen.maxX, 1e-3f);
    EXPECT_NEAR(at("strawberry").y, screen.minY, 1e-3f);
}

TEST_F(DemoScene, TheShowGoesRoundItsFourStepsAndStartsAgain) {
    // Long enough for all four steps and the start of round 2, whose first caption is then on
    // show.
    runFor(10.1);
    EXPECT_EQ(get("caption").get<Text>()->text(), "Hello, sun!");
    EXPECT_TRUE(logged("demo: round 1 step 4: Drag the strawberry!"));
    EXPECT_TRUE(logged("demo: round 2 step 1: Hello, sun!"));
}

TEST_F(DemoScene, TheGardenCoversEveryScreenShapeAndIsNeverShrunk) {
    struct Shape {
        int width, height;
    };
    // Covers 16:9, a wider screen, a narrower one and a portrait one.
    for (Shape shape : {Shape{1280, 720}, Shape{2520, 1080}, Shape{1024, 768}, Shape{720, 1280}}) {
        world().camera().setScreenSize(shape.width, shape.height);
        step();
        const Camera& camera = world().camera();
        const float halfHeight = camera.screenHalfHeight();
        // Half the visible width follows from the aspect ratio: 2520x1080 gives about 2.33 times
        // the half height, against 1.78 for 1280x720.
        const float halfWidth =
            halfHeight * static_cast<float>(shape.width) / static_cast<float>(shape.height);
        const Rect garden = get("garden").get<SpriteRenderer>()->worldBounds();
        const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        EXPECT_LE(garden.minX, camera.center().x - halfWidth + 1e-3f) << what;
        EXPECT_GE(garden.maxX, camera.center().x + halfWidth - 1e-3f) << what;
        EXPECT_LE(garden.minY, camera.center().y - halfHeight + 1e-3f) << what;
        EXPECT_GE(garden.maxY, camera.center().y + halfHeight - 1e-3f) << what;
        // On narrow screens a smaller garden might still cover the view, so the lower limit of 1
        // is checked separately.
        EXPECT_GE(get("garden").localScale().x, 1.0f) << what;
    }
    // Returning to 16:9 after the other shapes shows that the scale is worked out afresh and does
    // not build up from one change to the next.
    world().camera().setScreenSize(1280, 720);
    step();
    EXPECT_EQ(get("garden").localScale(), Vec3(1, 1, 1)) << "16:9 is what the art was painted for";
}

} // namespace
} // namespace lg::test
