/*
 * Checks how many pixels a canvas gets for its size on the page, the screen's pixel ratio and the
 * height beyond which more pixels add nothing. Each row of one table is passed to a single
 * function, and its width, height and resulting ratio are compared.
 */
#include "platform/web/logic/CanvasPixels.h"

#include <gtest/gtest.h>

namespace lg::test {
namespace {

using platform::CanvasPixels;

// The 2x art: 144 texels per world unit, ten units from the bottom of the screen to the top.
constexpr int kArtHeight = 1440;

TEST(CanvasPixels, OnePixelPerDevicePixelUpToTheArtsHeightThenNoTaller) {
    struct Case {
        const char* screen;
        double cssWidth, cssHeight, ratio;
        int useful;
        int width, height;
    };
    // On the tablet 768 x 2 = 1536 is above 1440, so the ratio drops to 1440 / 768 = 1.875 and the
    // width becomes 1024 x 1.875 = 1920. The ratio never falls below 1 for this limit, a limit of
    // 0 means none, and a missing ratio counts as 1.
    const Case cases[] = {
        {"phone 915x412 at 2.625", 915, 412, 2.625, kArtHeight, 2402, 1082},
        {"phone 2400x1080", 800, 360, 3, kArtHeight, 2400, 1080},
        {"desktop 1280x720", 1280, 720, 1, kArtHeight, 1280, 720},
        {"exactly the art's height", 2560, 1440, 1, kArtHeight, 2560, 1440},
        {"tablet 2048x1536", 1024, 768, 2, kArtHeight, 1920, 1440},
        {"large tablet 2732x2048", 1366, 1024, 2, kArtHeight, 1921, 1440},
        {"4K monitor at ratio 2", 1920, 1080, 2, kArtHeight, 2560, 1440},
        {"4K monitor at ratio 1: never below one per CSS pixel", 3840, 2160, 1, kArtHeight, 3840, 2160},
        {"upright phone", 412, 915, 2.625, kArtHeight, 648, 1440},
        {"no limit given", 1024, 768, 2, 0, 2048, 1536},
        {"a ratio the browser did not give", 915, 412, 0, kArtHeight, 915, 412},
        {"a canvas not laid out yet", 0, 0, 2, kArtHeight, 1, 1},
    };
    for (const Case& c : cases) {
        const CanvasPixels fit = CanvasPixels::fit(c.cssWidth, c.cssHeight, c.ratio, c.useful);
        EXPECT_EQ(fit.width, c.width) << c.screen;
        EXPECT_EQ(fit.height, c.height) << c.screen;
        // A canvas without height still gets one pixel, which no ratio times 0 could match.
        if (c.cssHeight > 0) {
            EXPECT_NEAR(fit.ratio * c.cssHeight, fit.height, 0.5) << c.screen << ": touches land where drawn";
        }
    }
}

} // namespace
} // namespace lg::test
