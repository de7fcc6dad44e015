// The buttons a child is meant to tap are big enough for a child's finger on a phone.
#include "tests/game/TargetSize.h"
#include "tests/game/flow/FlowTest.h"

namespace lg {
namespace {

TEST(ChildTargets, TheUnlockPopupsWatchAndCloseButtonsAreBigEnoughOnAPhone) {
    test::GameFixture fx;
    ASSERT_TRUE(fx.startScene("Selection"));
    fx.world().camera().setScreenSize(test::kPhoneWidth, test::kPhoneHeight);
    fx.node("videoAdPanel").setActive(true);
    fx.step();
    for (const char* name : {"watchVideo", "closeVideoPanel"}) {
        const test::TargetSpan span = test::targetSpan(fx.world(), fx.get(name));
        EXPECT_GE(span.smallerDp(), test::kChildTargetDp)
            << name << ": " << span.widthDp << " x " << span.heightDp << " dp";
    }
}

} // namespace
} // namespace lg
