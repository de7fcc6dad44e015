// The match, fire, net and grill steps of the station.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

#include <optional>

namespace lg {

using namespace station;

namespace {

void setAnimatorEnabled(Node* node, bool enabled) {
    if (!node) return;
    if (auto* animator = node->get<Animator>()) animator->setEnabled(enabled);
}

// Where the net rests on each grill.
std::optional<Vec2> netPlace(int dish) {
    switch (Making::grillGroup(dish)) {
    case 0:
        return Vec2{0.19f, 0.59f};
    case 1:
        return Vec2{0.23f, 1.27f};
    case 2:
        return Vec2{0.27f, 1.5f};
    default:
        return std::nullopt;
    }
}

} // namespace

void Making::matchStick(Node& match) {
    NodeHandle handle(&match);
    moveTo(&match, {0.93f, -1.39f}, 0.7f, Ease::Linear).onComplete(this, [this, handle] {
        // The stroke along the box.
        moveTo(handle.get(), {1.85f, -0.9f}, 0.3f, Ease::Linear).onComplete(this, [this, handle] {
            Node* flame = firstChild(handle.get());
            scaleTo(flame, {1, 1, 1}, 0.3f, Ease::OutElastic).onComplete(this, [this, handle] {
                voiceCue(world());
                stepSparkle(world());
                setAnimatorEnabled(firstChild(handle.get()), true);
                moveTo(slot(kMatchBox), {10, -10}, 0.7f, Ease::InOutBack).onComplete(this, [this] {
                    if (Node* stick = slot(kMatch)) stick->addComponent<Making_Drag>();
                });
            });
        });
    });
}

void Making::grillFire(Node& match) {
    moveTo(&match, {-2.74f, -1.84f}, 0.7f, Ease::Linear).onComplete(this, [this] {
        startRoutine(fireShows());
    });
}

Routine Making::fireShows() {
    NodeHandle fire(world().find("fire layer"));
    if (!fire) co_return;
    // One pass per flame; the flames are counted anew in every pass.
    for (std::size_t i = 0; fire && i < fire->childCount(); ++i) {
        scaleTo(fire.get(), {1, 1, 0}, 1, Ease::Linear);
        scaleTo(fire->child(i), {1, 1, 1}, 0.5f);
        co_await wait(0.1);
    }
    world().log().info("break fire");
    colorTo(world().find("fired"), {1, 1, 1, 1}, 0.7f).onComplete(this, [this] { fireDone(); });
}

void Making::fireDone() {
    if (Node* match = slot(kMatch)) match->setActive(false);
    voiceCue(world());
    stepSparkle(world());
    if (Node* fire = world().find("fire layer")) {
        colorTo(fire, {1, 1, 1, 0}, 1).delay(1.5f);
        for (std::size_t i = 0; i < fire->childCount(); ++i)
            colorTo(fire->child(i), {1, 1, 1, 0}, 1).delay(1.5f);
    }
    scaleTo(world().find("net"), {1, 1, 1}, 0.3f, Ease::OutElastic).onComplete(this, [this] {
        if (Node* net = world().find("net")) net->addComponent<Making_Drag>();
        setAnimatorEnabled(firstChild(slot(kMatch)), false);
    });
}

void Making::netPlaced(Node& net) {
    std::optional<Vec2> place = netPlace(GameManager::Instance().SelectionButton);
    if (!place) return;
    moveTo(&net, *place, 0.5f, Ease::Linear).onComplete(this, [this] {
        world().log().info("place pieces on grill");
        moveTo(slot(kBowl), {3.23f, -2.72f}, 0.7f, Ease::OutBack).onComplete(this, [this] {
            attachToolControllers();
            showPointer(world(), "pointer4");
        });
    });
}

} // namespace lg
