// The sauce, pepper, salt and grating steps of the station.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

namespace lg {

using namespace station;

namespace {

constexpr Vec2 kOffStage{-12, 0};
constexpr Vec2 kToolReady{3.34f, -2.72f};

void attachDrag(Node* tool) {
    if (tool) tool->addComponent<Making_Drag>();
}

} // namespace

void Making::tapCover() {
    Node* cover = world().find("saucecover");
    if (!cover) return;
    // Switched off before the routine starts, so a second tap can't flip the cover twice.
    // piecesInBowl() switches it on once the bottle stands ready.
    if (auto* button = cover->get<Button>()) button->setEnabled(false);
    hidePointer(world(), "pointer2");
    startRoutine(flipCover(cover));
}

Routine Making::flipCover(NodeHandle cover) {
    co_await tween::localJump(*cover.get(), {-12, -12, 0}, 2, 1, 0.7f).ease(Ease::OutBounce);
    // From here on the cover no longer follows the bottle.
    if (cover) cover->setParent(world().find("Making"), true);
    voiceCue(world());
    // The bottle becomes draggable only now, so the sauce can't be poured while the cover is still
    // on.
    attachDrag(slot(kSauceBottle));
}

void Making::sauceBottlePour(Node& bottle) {
    startRoutine(pourSauce(&bottle));
}

Routine Making::pourSauce(NodeHandle bottle) {
    // Runs beside the rotation below. Both take 0.7 s, so waiting for the rotation covers the move
    // as well; shake() uses the same pairing.
    moveTo(bottle.get(), {-0.76f, 0}, 0.7f, Ease::Linear);
    co_await rotateBy(bottle.get(), 101.99f, 0.7f, Ease::Linear);
    playParticles(world(), "saucepar");
    // The delay counts towards the wait, so the sauce particles run for 0.3 + 0.7 = 1 s before
    // they are stopped.
    co_await scaleTo(world().find("sauce layer"), {1, 1, 1}, 0.7f, Ease::Linear).delay(0.3f);
    stopParticles(world(), "saucepar");
    rotateTo(bottle.get(), 0, 0.7f, Ease::Linear).delay(0.5f);
    co_await moveTo(bottle.get(), kOffStage, 0.7f, Ease::Linear).delay(0.5f);
    world().log().info("pepper bottle");
    voiceCue(world());
    stepSparkle(world());
    co_await moveTo(slot(kPepper), kToolReady, 0.7f, Ease::Linear);
    attachDrag(slot(kPepper));
}

void Making::pepper(Node& shaker) {
    // Both shakers share one routine and differ only in the member function passed along: pepper
    // leads to the salt, salt to the crusher.
    startRoutine(shake(&shaker, &Making::bringSalt));
}

void Making::salt(Node& shaker) {
    startRoutine(shake(&shaker, &Making::bringCrusher));
}

// From arrival to the call of `next` it takes 3.2 s: 0.7 s to tip the shaker, 1.3 s to shake, and
// 0.5 + 0.7 s to leave. If the shaker goes away meanwhile, the routine ends and `next` is not
// started.
Routine Making::shake(NodeHandle shaker, Routine (Making::*next)()) {
    moveTo(shaker.get(), {-1.84f, -0.27f}, 0.7f, Ease::Linear);
    co_await rotateBy(shaker.get(), 148.89f, 0.7f, Ease::Linear);
    // A Node* lasts one frame: looked up again after every wait.
    Node* tool = shaker.get();
    if (!tool) co_return;
    playSound(world(), "saltsound");
    if (Node* grains = firstChild(tool)) playParticles(*grains);
    // This move repeats without end, so it must not be awaited; the kill further down stops it.
    moveTo(tool, {-1.84f, 0}, 0.3f, Ease::Linear).loops(-1);
    // The sauce already has this scale: the tween only times the shaking (1.3 s).
    co_await scaleTo(world().find("sauce layer"), {1, 1, 1}, 1, Ease::Linear).delay(0.3f);
    // Stopped before the shaker is looked up again, so the sound ends even when the shaker has
    // gone.
    stopSound(world(), "saltsound");
    tool = shaker.get();
    if (!tool) co_return;
    if (Node* grains = firstChild(tool)) stopParticles(*grains);
    // Ends the shake wherever the shaker happens to be.
    tween::kill(*tool);
    // Has to come after the kill, which names only the node and not one tween. A shake still
    // running would also pull against the move off stage.
    rotateTo(tool, 0, 0.7f, Ease::Linear).delay(0.5f);
    co_await moveTo(tool, kOffStage, 0.7f, Ease::Linear).delay(0.5f);
    startRoutine((this->*next)());
}

Routine Making::bringSalt() {
    world().log().info("salt bottle");
    voiceCue(world());
    stepSparkle(world());
    co_await moveTo(slot(kSalt), kToolReady, 0.7f, Ease::Linear);
    attachDrag(slot(kSalt));
}

Routine Making::bringCrusher() {
    world().log().info("crusher");
    voiceCue(world());
    stepSparkle(world());
    co_await moveTo(slot(kCrusher), {-3.3f, 1.63f}, 0.7f, Ease::OutBounce);
    startRoutine(bringCheeseBack());
}

// Serves both gratings, the one over the bowl and the one over the grill. The crusher must already
// be in place, which is why both callers wait for its move first.
Routine Making::bringCheeseBack() {
    co_await scaleTo(slot(kCheese), {0.8f, 0.8f, 1}, 1, Ease::OutElastic);
    if (Node* cheese = slot(kCheese)) cheese->addComponent<CheeseDrag>();
}

void Making::crusherOut(Node& /*cheese*/) {
    startRoutine(putCrusherAway());
}

Routine Making::putCrusherAway() {
    co_await scaleTo(slot(kCheese), {0, 0, 1}, 0.3f, Ease::OutElastic);
    co_await moveTo(slot(kCrusher), {-12, 10}, 0.7f, Ease::InOutBack);
    GameManager& game = round();
    // The first visit follows the grating over the bowl: the pieces become rubbable, the flag is
    // cleared and the routine ends. It starts no further step, because watchRubbingDone() waits
    // for the count to reach 2. The second visit, after the onions, finds the flag false and goes
    // on to the clock.
    if (game.grillCheese) {
        world().log().info("mixing");
        for (const NodeHandle& piece : drumSticks)
            if (Node* node = piece.get()) node->addComponent<BBQDrag>();
        showPointer(world(), "pointer3");
        game.grillCheese = false;
        co_return;
    }
    world().log().info("clock ticking...");
    voiceCue(world());
    stepSparkle(world());
    co_await moveTo(slot(kClock), {0.6f, 1.4f}, 0.7f, Ease::OutBounce);
    startClock();
}

// Hand and ticking have no end of their own. BBQMaking() decides how long the roasting lasts, and
// roastingDone() then stops both.
void Making::startClock() {
    // Three clockwise turns every 5 s, each loop going on from where the last ended.
    if (Node* hand = firstChild(slot(kClock)))
        tween::localRotateBy(*hand, -1080, 5).ease(Ease::Linear).loops(-1, LoopType::Incremental);
    playSound(world(), "clock_ticking");
    startRoutine(BBQMaking());
}

} // namespace lg
