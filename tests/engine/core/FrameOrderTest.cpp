/*
 * Pins down the order of work inside one world step by making something come due in each stage and
 * comparing a single journal, then checks that a step requested from an update hook is refused. A
 * warm-up step gets the start hooks over with, the due work is queued between frames, and one more
 * step plays it out. Drawing is not part of the step: the test calls the renderer itself
 * afterwards.
 */
#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "platform/headless/NullRenderer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/core/HookRecorder.h"

#include <gtest/gtest.h>
#include <string>

namespace lg::test {
namespace {

// The stage's script: pointer, update, a routine, a delayed call and a tween callback, each
// writing what it did.
class Stepper : public Component {
  public:
    explicit Stepper(Journal& journal) : journal_(journal) {}
    std::function<void()> onUpdate;

    void onPointerDown() override { journal_.push_back("3 pointer down"); }
    void update() override {
        journal_.push_back("4 stage update");
        if (onUpdate) onUpdate();
    }
    // The wait of 0 still suspends: the rest of the body runs in the next frame's routine stage,
    // after the updates, not inside startRoutine().
    Routine nextFrame() {
        co_await wait(0);
        journal_.push_back("5 routine resumed");
    }
    void delayed() { journal_.push_back("5 delayed call"); }

  private:
    Journal& journal_;
};

std::string pointerState(World& world) {
    return world.input().pointerHeld() ? "pointer held" : "pointer not held";
}

using FrameOrder = RecorderTest;

TEST_F(FrameOrder, OneFrameRunsItsEightStepsInOrder) {
    Node& stage = world().createNode("stage");
    // Survivors update after the scene's own nodes, which is why victim and doomed, though created
    // later, come before the stage in the expected list.
    stage.markSurvivesSceneLoad();
    stage.addComponent<BoxCollider>().size = {2, 2};
    Stepper& stepper = stage.addComponent<Stepper>(journal);
    Node& victim = world().createNode("victim");
    HookRecorder& removed = record(victim, "victim");
    Node& doomed = world().createNode("doomed");
    record(doomed, "doomed");
    doomed.addComponent<SpriteRenderer>().setSize({1, 1});
    world().registerScene("next", [this](World& w) {
        journal.push_back("7 next scene built");
        w.createNode("fresh").addComponent<SpriteRenderer>().setSize({1, 1});
    });
    step(); // the first frame, to get everyone's start() out of the way
    journal.clear();

    // Everything below comes due in the next frame.
    world().mainThread().post([this] { journal.push_back("0 posted task, " + pointerState(world())); });
    Node& late = world().createNode("late");
    late.markSurvivesSceneLoad();
    record(late, "late").onStart = [this](HookRecorder&) {
        journal.push_back("1 input ready: " + pointerState(world()));
    };
    stepper.startRoutine(stepper.nextFrame());
    stepper.invoke(&Stepper::delayed, 0);
    // 0.01 s is shorter than a frame of 1/60 s, so the tween completes within the one step.
    tween::localMoveX(stage, 1, 0.01f).onComplete(&stepper, [this] {
        journal.push_back("6 tween completed");
    });
    // These requests are made in the update stage but take effect late: the destroy hooks run
    // after the tween callback, and the next scene is built after them. Only one more step
    // follows, so the captured references are not used again once their targets are gone.
    stepper.onUpdate = [&] {
        removed.remove();
        doomed.destroy();
        world().loadScene("next");
    };
    pointer(true, {0, 0});
    // Drops late.awake and late.enable, which fired when the recorder was added, so the list
    // begins with the frame itself.
    journal.clear();

    step();
    platform::NullRenderer screen;
    SceneRenderer(world(), assets, screen).draw();
    journal.push_back("8 drawn: " + std::to_string(screen.lastQuadCount()) + " quad");

    EXPECT_EQ(journal, (Journal{
                           "0 posted task, pointer not held", "late.start", "1 input ready: pointer held",
                           "3 pointer down", "victim.update", "doomed.update", "4 stage update",
                           "late.update", "5 routine resumed", "5 delayed call", "6 tween completed",
                           "victim.destroy", "doomed.destroy", "7 next scene built",
                           "8 drawn: 1 quad", // the new scene's sprite, not the destroyed one
                       }));
    EXPECT_EQ(world().currentSceneName(), "next");
}

TEST_F(FrameOrder, AFrameCannotStartInsideAnother) {
    HookRecorder& nested = record(world().createNode("nested"), "nested");
    // Had the inner step run, the frame count would be 2 and the time above 0.5 s.
    nested.onUpdate = [this](HookRecorder&) { world().step(0.5); };
    step();
    EXPECT_EQ(world().frameCount(), 1u);
    EXPECT_NEAR(world().time(), kFrame, 1e-12);
    EXPECT_TRUE(logged(LogLevel::Error, "a frame cannot start inside another frame"));
}

} // namespace
} // namespace lg::test
