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
    if (auto* button = cover->get<Button>()) button->setEnabled(false);
    hidePointer(world(), "pointer2");
    NodeHandle coverHandle(cover);
    tween::localJump(*cover, {-12, -12, 0}, 2, 1, 0.7f)
        .ease(Ease::OutBounce)
        .onComplete(this, [this, coverHandle] {
            // From here on the cover no longer follows the bottle.
            if (Node* flown = coverHandle.get()) flown->setParent(world().find("Making"), true);
            voiceCue(world());
            attachDrag(slot(kSauceBottle));
        });
}

void Making::sauceBottlePour(Node& bottle) {
    NodeHandle handle(&bottle);
    moveTo(&bottle, {-0.76f, 0}, 0.7f, Ease::Linear);
    rotateBy(&bottle, 101.99f, 0.7f, Ease::Linear).onComplete(this, [this, handle] {
        playParticles(world(), "saucepar");
        scaleTo(world().find("sauce layer"), {1, 1, 1}, 0.7f, Ease::Linear)
            .delay(0.3f)
            .onComplete(this, [this, handle] {
                stopParticles(world(), "saucepar");
                rotateTo(handle.get(), 0, 0.7f, Ease::Linear).delay(0.5f);
                moveTo(handle.get(), kOffStage, 0.7f, Ease::Linear).delay(0.5f).onComplete(this, [this] {
                    world().log().info("pepper bottle");
                    voiceCue(world());
                    stepSparkle(world());
                    moveTo(slot(kPepper), kToolReady, 0.7f, Ease::Linear).onComplete(this, [this] {
                        attachDrag(slot(kPepper));
                    });
                });
            });
    });
}

void Making::pepper(Node& shaker) {
    shake(shaker, &Making::pepperDone);
}

void Making::salt(Node& shaker) {
    shake(shaker, &Making::saltDone);
}

void Making::shake(Node& shaker, void (Making::*next)()) {
    NodeHandle handle(&shaker);
    moveTo(&shaker, {-1.84f, -0.27f}, 0.7f, Ease::Linear);
    rotateBy(&shaker, 148.89f, 0.7f, Ease::Linear).onComplete(this, [this, handle, next] {
        Node* tool = handle.get();
        if (!tool) return;
        playSound(world(), "saltsound");
        if (Node* grains = firstChild(tool)) playParticles(*grains);
        moveTo(tool, {-1.84f, 0}, 0.3f, Ease::Linear).loops(-1);
        // The sauce already has this scale: the tween only times the shaking (1.3 s).
        scaleTo(world().find("sauce layer"), {1, 1, 1}, 1, Ease::Linear)
            .delay(0.3f)
            .onComplete(this, [this, handle, next] { finishShake(handle, next); });
    });
}

void Making::finishShake(NodeHandle shaker, void (Making::*next)()) {
    Node* tool = shaker.get();
    stopSound(world(), "saltsound");
    if (!tool) return;
    if (Node* grains = firstChild(tool)) stopParticles(*grains);
    // Ends the shake wherever the shaker happens to be.
    tween::kill(*tool);
    rotateTo(tool, 0, 0.7f, Ease::Linear).delay(0.5f);
    moveTo(tool, kOffStage, 0.7f, Ease::Linear).delay(0.5f).onComplete(this, [this, next] {
        (this->*next)();
    });
}

void Making::pepperDone() {
    world().log().info("salt bottle");
    voiceCue(world());
    stepSparkle(world());
    moveTo(slot(kSalt), kToolReady, 0.7f, Ease::Linear).onComplete(this, [this] { attachDrag(slot(kSalt)); });
}

void Making::saltDone() {
    world().log().info("crusher");
    voiceCue(world());
    stepSparkle(world());
    moveTo(slot(kCrusher), {-3.3f, 1.63f}, 0.7f, Ease::OutBounce).onComplete(this, [this] {
        bringCheeseBack();
    });
}

void Making::bringCheeseBack() {
    scaleTo(slot(kCheese), {0.8f, 0.8f, 1}, 1, Ease::OutElastic).onComplete(this, [this] {
        if (Node* cheese = slot(kCheese)) cheese->addComponent<CheeseDrag>();
    });
}

void Making::crusherOut(Node& /*cheese*/) {
    scaleTo(slot(kCheese), {0, 0, 1}, 0.3f, Ease::OutElastic).onComplete(this, [this] {
        moveTo(slot(kCrusher), {-12, 10}, 0.7f, Ease::InOutBack).onComplete(this, [this] { crusherGone(); });
    });
}

void Making::crusherGone() {
    GameManager& game = GameManager::Instance();
    if (game.grillCheese) {
        world().log().info("mixing");
        for (const NodeHandle& piece : drumSticks)
            if (Node* node = piece.get()) node->addComponent<BBQDrag>();
        showPointer(world(), "pointer3");
        game.grillCheese = false;
        return;
    }
    world().log().info("clock ticking...");
    voiceCue(world());
    stepSparkle(world());
    moveTo(slot(kClock), {0.6f, 1.4f}, 0.7f, Ease::OutBounce).onComplete(this, [this] { startClock(); });
}

void Making::startClock() {
    // Three clockwise turns every 5 s, each loop going on from where the last ended.
    if (Node* hand = firstChild(slot(kClock)))
        tween::localRotateBy(*hand, -1080, 5).ease(Ease::Linear).loops(-1, LoopType::Incremental);
    playSound(world(), "clock_ticking");
    startRoutine(BBQMaking());
}

} // namespace lg
