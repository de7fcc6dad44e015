/*
 * Goes through the properties a tween can drive (position, rotation, scale, colour and a plain
 * function) and checks where each lands and what it leaves alone. Most tests step to the last
 * frame and compare exactly, since the end value is set as given; values that pass through a
 * parent's transform or an unfinished ease get a tolerance. Rotations need the most care, because
 * an absolute target may be shifted by one turn while a relative one is taken as it is. Colour
 * tweens also depend on the node's sprite.
 */
#include "tests/engine/tween/TweenFixture.h"

namespace lg::test {
namespace {

TEST_F(TweenTest, AWorldMoveReachesTheWorldTargetUnderATurnedParent) {
    Node& parent = makeNode("parent", {2, 1, 0});
    parent.setLocalRotation({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    Node& child = parent.createChild("child");
    tween::move(child, {-1, 4, 0}, 0.5f);
    step(30);
    // The child ends at local (1.5, 1.5): doubled and turned by 90 degrees that is (-3, 3), and
    // the parent's (2, 1) makes it (-1, 4). The way through the parent's transform costs some
    // rounding, hence near().
    EXPECT_TRUE(near(child.position(), {-1, 4, 0}));
}

TEST_F(TweenTest, ALocalMoveWorksInTheParentsSpace) {
    Node& parent = makeNode("parent", {10, 10, 0});
    Node& child = parent.createChild("child");
    tween::localMove(child, {1, 2, 3}, 0.5f);
    step(30);
    EXPECT_EQ(child.localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(near(child.position(), {11, 12, 3}));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Node& n = makeNode("n", {1, 2, 3});
    tween::localMoveX(n, 5, 0.5f);
    tween::localMoveY(n, -5, 1.0f);
    step(30);
    // The y tween is still under way, so its current value stands in for the expected one; only x
    // and z are really checked here.
    EXPECT_EQ(n.localPosition(), Vec3(5, n.localPosition().y, 3));
    step(30);
    EXPECT_EQ(n.localPosition(), Vec3(5, -5, 3));
}

TEST_F(TweenTest, AJumpArcsAsHighAsItsPowerAndLandsOnTheTarget) {
    Node& n = makeNode("n", {0, 0, 0});
    tween::jump(n, {4, 0, 0}, 2, 1, 1).ease(Ease::Linear);
    step(30);
    // The arguments after the target are the height, the number of hops and the duration. Half way
    // through a single hop the node is at its full height of 2.
    EXPECT_TRUE(near(n.position(), {2, 2, 0}));
    step(30);
    EXPECT_EQ(n.position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, EachHopOfAJumpPeaksAtItsPower) {
    Node& n = makeNode("n", {0, 1, 0});
    tween::jump(n, {0, 1, 0}, 0.5f, 2, 1).ease(Ease::Linear);
    step(15);
    // Two hops share the 60 frames, 30 each, so the peaks come in frames 15 and 45 with a landing
    // at y = 1 between them.
    EXPECT_NEAR(n.position().y, 1.5f, 1e-4f);
    step(15);
    EXPECT_NEAR(n.position().y, 1, 1e-4f);
    step(15);
    EXPECT_NEAR(n.position().y, 1.5f, 1e-4f);
}

TEST_F(TweenTest, TheEaseOfAJumpRunsOverTheWholeJump) {
    // Out-quad is at 0.75 of its way at half time: the arc is then past its peak too.
    Node& n = makeNode("n");
    tween::jump(n, {4, 0, 0}, 2, 1, 1);
    step(30);
    // The eased progress p drives both parts: x is 4p = 3, and the height is 2 * 4p(1 - p) = 1.5.
    EXPECT_TRUE(near(n.position(), {3, 2 * 4 * 0.75f * 0.25f, 0}));
}

TEST_F(TweenTest, ALocalJumpLandsOnALocalTarget) {
    Node& parent = makeNode("parent", {5, 5, 0});
    parent.setLocalRotation({0, 0, 45});
    Node& cover = parent.createChild("cover");
    tween::localJump(cover, {-12, -12, 0}, 2, 1, 0.7f).ease(Ease::OutBounce);
    step(42);
    // Equal without tolerance: neither the bounce nor the parent's turn may leave a trace in the
    // final local position.
    EXPECT_EQ(cover.localPosition(), Vec3(-12, -12, 0));
}

// Angles in degrees. The end is the angle actually reached, which may lie outside one turn.
struct TurnCase {
    float from;
    float target;
    float end;
};
// GoogleTest finds this by its name and argument type and uses it to show the parameter when a
// case fails.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << "from " << c.from << " to " << c.target;
}

class TweenRotateTo : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

// If the target is more than 180 degrees away it is moved by 360 towards the start, once and no
// more. From 10 to 350 is 340 degrees, so the node turns to -10 instead. From 0 to -1080 becomes
// -720, which is still two full turns.
TEST_P(TweenRotateTo, TurnsTheShortWayWithOneAdjustmentAtMost) {
    Node& n = makeNode("n");
    n.setLocalRotation({0, 0, GetParam().from});
    tween::rotateTo(n, GetParam().target, 1);
    step(60);
    EXPECT_FLOAT_EQ(n.rotationZ(), GetParam().end);
}

// The cases cover both directions across zero and across 180. A distance of exactly 180 stays as
// it is, and far targets show that the shift is not repeated: -15000 becomes -14640, and from 720
// to 0 ends at 360.
INSTANTIATE_TEST_SUITE_P(Angles, TweenRotateTo,
                         ::testing::Values(TurnCase{10, 350, -10}, TurnCase{350, 10, 370},
                                           TurnCase{170, -170, 190}, TurnCase{35, -5, -5},
                                           TurnCase{0, 180, 180}, TurnCase{0, -1080, -720},
                                           TurnCase{5, -15000, -14640}, TurnCase{720, 0, 360}));

TEST_F(TweenTest, AWorldRotationCountsTheParentsTurn) {
    Node& parent = makeNode("parent");
    parent.setLocalRotation({0, 0, 30});
    Node& child = parent.createChild("child");
    tween::rotateTo(child, -10, 0.5f);
    step(30);
    EXPECT_FLOAT_EQ(child.rotationZ(), -10);
    // The target is a world angle, so the parent's 30 degrees are taken off: -10 - 30.
    EXPECT_FLOAT_EQ(child.localRotation().z, -40);
}

TEST_F(TweenTest, RotateByAddsToTheCurrentAngleWithoutTheShortWayRule) {
    Node& n = makeNode("n");
    n.setLocalRotation({0, 0, 30});
    tween::localRotateBy(n, -1080, 1);
    step(30);
    // Out-quad is at 0.75 here, which gives 30 - 810 = -780. The whole -1080 is then added to the
    // start, for an end at -1050.
    EXPECT_LT(n.localRotation().z, -500);
    step(30);
    EXPECT_FLOAT_EQ(n.localRotation().z, -1050);
}

TEST_F(TweenTest, ALocalRotateToUsesTheShortWayOnTheLocalAngle) {
    Node& parent = makeNode("parent");
    parent.setLocalRotation({0, 0, 100});
    Node& child = parent.createChild("child");
    child.setLocalRotation({0, 0, 10});
    tween::localRotateTo(child, 350, 0.5f);
    step(30);
    // From 10 to 350 is 340 degrees, so the target becomes -10. Had 350 been taken as a world
    // angle, the child would end at -110 under its parent's 100.
    EXPECT_FLOAT_EQ(child.localRotation().z, -10);
}

TEST_F(TweenTest, AnAxisRotationTurnsOnlyThatAxis) {
    Node& n = makeNode("n");
    n.setLocalRotation({10, 20, 30});
    tween::localRotateAxisTo(n, 'y', 200, 0.5f);
    step(30);
    // From 20 to 200 is exactly 180 degrees, so the short way changes nothing and the target stays
    // 200.
    EXPECT_EQ(n.localRotation(), Vec3(10, 200, 30));
}

TEST_F(TweenTest, AnUnknownRotationAxisIsAnErrorAndNoTween) {
    Node& n = makeNode("n");
    // The call still returns a handle, but a dead one, so a caller can go on chaining without a
    // check.
    Tween t = tween::localRotateAxisTo(n, 'w', 90, 0.5f);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(logged(LogLevel::Error, "'w'"));
    step(30);
    EXPECT_EQ(n.localRotation(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, ScaleTweensSetTheLocalScale) {
    Node& all = makeNode("all");
    Node& x = makeNode("x");
    x.setLocalScale({1, 2, 3});
    Node& xy = makeNode("xy");
    tween::scale(all, {0.8f, 0.8f, 1}, 0.5f);
    tween::scaleX(x, 0.98f, 0.5f);
    tween::scaleXY(xy, {1.1f, 1.2f}, 0.5f);
    step(30);
    EXPECT_EQ(all.localScale(), Vec3(0.8f, 0.8f, 1));
    // The scale starts uneven so that a tween writing all three axes would show up in y or z.
    EXPECT_EQ(x.localScale(), Vec3(0.98f, 2, 3));
    EXPECT_EQ(xy.localScale(), Vec3(1.1f, 1.2f, 1));
}

TEST_F(TweenTest, AColourTweenMovesAllFourChannels) {
    Node& n = makeSprite("n", {1, 1, 1, 1});
    tween::color(n, {0, 0.5f, 1, 0}, 1).ease(Ease::Linear);
    step(30);
    const Color half = n.get<SpriteRenderer>()->color();
    EXPECT_NEAR(half.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.g, 0.75f, 1e-4f);
    EXPECT_NEAR(half.b, 1, 1e-4f);
    EXPECT_NEAR(half.a, 0.5f, 1e-4f);
    step(30);
    EXPECT_EQ(n.get<SpriteRenderer>()->color(), Color(0, 0.5f, 1, 0));
}

TEST_F(TweenTest, AFadeLeavesTheTintAlone) {
    Node& n = makeSprite("n", {0.2f, 0.4f, 0.6f, 0});
    tween::fade(n, 1, 0.5f);
    step(15);
    // Keeps the alpha the fade has reached and changes only the tint. The fade must write alpha
    // alone, or it would bring the old colour back in the next frame.
    n.get<SpriteRenderer>()->setColor({1, 0, 0, n.get<SpriteRenderer>()->color().a}); // retinted meanwhile
    step(15);
    EXPECT_EQ(n.get<SpriteRenderer>()->color(), Color(1, 0, 0, 1));
}

TEST_F(TweenTest, AColourTweenOnANodeWithoutASpriteIsNoTween) {
    Node& n = makeNode("n");
    EXPECT_FALSE(tween::fade(n, 0, 0.5f).isActive());
    // Chaining onto the dead handle is allowed, and it must not bring the tween or its callback to
    // life.
    EXPECT_FALSE(tween::color(n, {0, 0, 0, 0}, 0.5f).onComplete(nullptr, note("x")).isActive());
    step(40);
    EXPECT_TRUE(completions.empty());
}

TEST_F(TweenTest, AColourTweenDiesWhenItsSpriteIsRemoved) {
    Node& n = makeSprite("n", {1, 1, 1, 1});
    Tween t = tween::fade(n, 0, 0.5f).onComplete(nullptr, note("faded"));
    step(10);
    // The node itself stays alive; losing the component that the tween writes to is enough to end
    // it, without a callback.
    n.removeComponent(*n.get<SpriteRenderer>());
    step(30);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(completions.empty());
}

TEST_F(TweenTest, AValueTweenFeedsItsFunction) {
    Node& n = makeNode("n");
    std::vector<float> seen;
    tween::value(n, 10, 20, 0.05f, [&](float v) { seen.push_back(v); }).ease(Ease::Linear);
    step(3);
    // A tween made between frames first plays one frame in.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 13.333f, 1e-3f);
    EXPECT_NEAR(seen[1], 16.667f, 1e-3f);
    // 0.05 s is three frames, so the steps are a third of 10 apart. The function is not called
    // with the start value, and the last call gets exactly 20.
    EXPECT_EQ(seen[2], 20);
}

} // namespace
} // namespace lg::test
