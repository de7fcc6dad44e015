/*
 * Runs SlideEffect's sequence and watches the node's rotation, the component's presence and the
 * static isSlideEffectDone flag. The sequence waits 0.5 s, starts a turn, waits `time` from there
 * and then removes the component. The turn and that wait run side by side, and the flag goes back
 * to true only if the turn ends while the component is still there.
 */
#include "game/effects/SlideEffect.h"

#include "tests/game/effects/EffectTest.h"

namespace lg::test {
namespace {

class SlideEffectTest : public EffectTest {
  protected:
    // The flag is static and some tests leave it false, so it is set before and after each test to
    // keep one from changing the next.
    SlideEffectTest() { SlideEffect::isSlideEffectDone = true; }
    ~SlideEffectTest() override { SlideEffect::isSlideEffectDone = true; }

    // Runs the sequence from the first frame, as a caller would.
    SlideEffect& slide(Node& node, float angle, float time, float speed, const std::string& axis) {
        auto& effect = node.addComponent<SlideEffect>();
        // The component gets its first frame before the routine starts; in a fresh world this puts
        // the start of the sequence at effect time 0.
        step();
        effect.startRoutine(effect.slideEffect(angle, time, speed, axis));
        return effect;
    }
};

TEST_F(SlideEffectTest, AttachedItDoesNothing) {
    Node& panel = spriteNode("panel");
    // Constructor arguments are only stored; without a started routine no turn begins and the flag
    // stays true.
    panel.addComponent<SlideEffect>(90.0f, 1.0f, 45.0f, "z");
    runTo(5);
    EXPECT_EQ(panel.localRotation(), Vec3(0, 0, 0));
    EXPECT_NE(panel.get<SlideEffect>(), nullptr);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);
}

TEST_F(SlideEffectTest, TheConstructorKeepsItsSettings) {
    const SlideEffect effect(30, 2, 15, "y");
    EXPECT_EQ(effect.givenAngle(), 30);
    EXPECT_EQ(effect.givenTime(), 2);
    EXPECT_EQ(effect.givenSpeed(), 15);
    EXPECT_EQ(effect.givenAxis(), "y");
}

TEST_F(SlideEffectTest, WaitsHalfASecondTurnsAtItsSpeedThenIsDone) {
    Node& panel = spriteNode("panel");
    slide(panel, 90, 3, 45, "z");
    // No frame has passed since startRoutine, so the flag must be cleared in the part of the
    // sequence that runs at once, before its first wait.
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
    runTo(0.5);
    EXPECT_EQ(panel.rotationZ(), 0);
    // 90 degrees at 45 a second: the turn ends 2 s later.
    runTo(2.5 - kFrameSeconds);
    EXPECT_GT(panel.rotationZ(), 80);
    EXPECT_LT(panel.rotationZ(), 90);
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
    runTo(2.5 + kFrameSeconds);
    EXPECT_FLOAT_EQ(panel.rotationZ(), 90);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);
    EXPECT_NE(panel.get<SlideEffect>(), nullptr);
    // Removed after the wait of `time` that follows the start of the turn.
    runTo(3.5 + kFrameSeconds);
    EXPECT_EQ(panel.get<SlideEffect>(), nullptr);
}

TEST_F(SlideEffectTest, RemovedBeforeItsTurnEndsTheTurnGoesOnButIsNeverDone) {
    Node& panel = spriteNode("panel");
    // The turn needs 90 / 45 = 2 s but `time` is 1, so the component goes at 1.5 s, a second
    // before the turn ends at 2.5 s.
    slide(panel, 90, 1, 45, "z");
    runTo(1.5 + kFrameSeconds);
    EXPECT_EQ(panel.get<SlideEffect>(), nullptr);
    runTo(3);
    EXPECT_FLOAT_EQ(panel.rotationZ(), 90);
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
}

TEST_F(SlideEffectTest, WithoutASpeedTheTurnLastsTimeWithTheDefaultEase) {
    Node& panel = spriteNode("panel");
    slide(panel, -60, 2, 0, "z");
    // Halfway through, out-quad has covered three quarters of the turn.
    runTo(1.5);
    EXPECT_NEAR(panel.rotationZ(), -45, 1e-3f);
    runTo(2.5 + kFrameSeconds);
    EXPECT_FLOAT_EQ(panel.rotationZ(), -60);
}

TEST_F(SlideEffectTest, TurnsTheNamedAxis) {
    for (const char* axis : {"x", "y"}) {
        Node& card = spriteNode(std::string("card_") + axis);
        slide(card, 60, 2, 30, axis);
        // The second card starts with the clock already running, so the end is set from the
        // current time. The sequence needs 0.5 + 60 / 30 = 2.5 s, which 3 s covers.
        runTo(world().time() + 3);
        const Vec3 turned = card.localRotation();
        EXPECT_FLOAT_EQ(axis[0] == 'x' ? turned.x : turned.y, 60) << axis;
        EXPECT_FLOAT_EQ(axis[0] == 'x' ? turned.y : turned.x, 0) << axis;
        EXPECT_FLOAT_EQ(turned.z, 0) << axis;
    }
}

TEST_F(SlideEffectTest, AnUnknownAxisIsAnErrorAndTheComponentStillGoes) {
    Node& panel = spriteNode("panel");
    slide(panel, 45, 1, 10, "w");
    // The wait of `time` still follows the error, so removal comes at 0.5 + 1 = 1.5 s. With no
    // turn to end, the flag stays false.
    runTo(2);
    EXPECT_TRUE(logged(LogLevel::Error, "SlideEffect on \"panel\": unknown axis \"w\""));
    EXPECT_EQ(panel.localRotation(), Vec3(0, 0, 0));
    EXPECT_EQ(panel.get<SlideEffect>(), nullptr);
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
}

TEST_F(SlideEffectTest, ADestroyedNodeEndsTheSequenceUntouched) {
    Node& panel = spriteNode("panel");
    slide(panel, 90, 1, 45, "z");
    // 0.2 s is still inside the opening half second, so the node goes before its turn has begun.
    runTo(0.2);
    panel.destroy();
    runTo(4);
    EXPECT_EQ(world().find("panel"), nullptr);
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
}

} // namespace
} // namespace lg::test
