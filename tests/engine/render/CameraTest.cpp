/*
 * Checks how the camera maps pixels to world units on screens of different shapes. The size sets
 * the scale and the centre sets the shift; visibleRect(), screenToWorld() and worldToScreen() all
 * follow from these two. The visible rect reaches five units above and below the centre, and its
 * width follows the aspect, held between 4:3 and 21:9.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

constexpr float kNear = 1e-3f;

struct ScreenCase {
    const char* what;
    int width, height;
    float visibleHalfWidth; // of the rect the layout relies on
    float screenHalfHeight; // what the whole screen shows
};

TEST(Camera, ShowsFiveUnitsUpAndAsWideAsTheAspectAllows) {
    // At 1000 by 1000 the aspect of 1 is held at 4:3, so the half width is 6.67 units; the scale
    // is the same both ways, so the screen also shows 6.67 up and down. At 3000 by 1000 the aspect
    // of 3 is held at 21:9: the rect stops at 11.67 to each side and the half height stays 5.
    const ScreenCase cases[] = {
        {"16:9", 1920, 1080, 5.0f * 16 / 9, 5},
        {"4:3", 1024, 768, 5.0f * 4 / 3, 5},
        {"21:9", 2520, 1080, 5.0f * 21 / 9, 5},
        {"wider than 21:9 fits by height", 3000, 1000, 5.0f * 21 / 9, 5},
        {"squarer than 4:3 shows more above and below", 1000, 1000, 5.0f * 4 / 3, 5.0f * 4 / 3},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        Camera camera;
        camera.setScreenSize(c.width, c.height);
        Rect visible = camera.visibleRect();
        EXPECT_NEAR(visible.maxX, c.visibleHalfWidth, kNear);
        EXPECT_NEAR(visible.minX, -c.visibleHalfWidth, kNear);
        EXPECT_NEAR(visible.maxY, 5, kNear);
        EXPECT_NEAR(visible.minY, -5, kNear);
        EXPECT_NEAR(camera.screenHalfHeight(), c.screenHalfHeight, kNear);
    }
}

TEST(Camera, ScreenPixelsMapToWorldWithYUpAndBack) {
    Camera camera;
    camera.setScreenSize(1280, 720);
    camera.setCenter({2, -1});
    // Pixel y grows downwards while world y grows upwards: row 0 lies five units above the centre
    // at -1, which is 4, and row 720 five below it, which is -6.
    Vec2 topLeft = camera.screenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, 2 - 5.0f * 16 / 9, kNear);
    EXPECT_NEAR(topLeft.y, 4, kNear);
    Vec2 centre = camera.screenToWorld({640, 360});
    EXPECT_NEAR(centre.x, 2, kNear);
    EXPECT_NEAR(centre.y, -1, kNear);
    Vec2 bottom = camera.screenToWorld({640, 720});
    EXPECT_NEAR(bottom.y, -6, kNear);
    // The round trip proves the two mappings inverse to each other without fixing the pixel values
    // in between.
    Vec2 back = camera.worldToScreen({3.5f, 0.25f});
    Vec2 again = camera.screenToWorld(back);
    EXPECT_NEAR(again.x, 3.5f, kNear);
    EXPECT_NEAR(again.y, 0.25f, kNear);
}

TEST(Camera, OutsideTheAspectRangeTheVisibleRectStillMapsToTheScreen) {
    Camera camera;
    camera.setScreenSize(1000, 1000);
    // The visible rect spans the full width; the extra height is centred.
    Vec2 leftEdge = camera.screenToWorld({0, 500});
    EXPECT_NEAR(leftEdge.x, -5.0f * 4 / 3, kNear);
    Vec2 top = camera.screenToWorld({500, 0});
    EXPECT_NEAR(top.y, 5.0f * 4 / 3, kNear);
}

TEST(Camera, ANothingSizedScreenKeepsTheLastSize) {
    Camera camera;
    camera.setScreenSize(800, 600);
    // A size with a zero or negative side is ignored as a whole, so the aspect stays 4:3 and is
    // not worked out from a zero height.
    camera.setScreenSize(0, 0);
    camera.setScreenSize(-1, 600);
    EXPECT_EQ(camera.screenWidth(), 800);
    EXPECT_EQ(camera.screenHeight(), 600);
    EXPECT_NEAR(camera.aspect(), 4.0f / 3, kNear);
}

} // namespace
} // namespace lg::test
