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

// Accepts a null node and a node without an Animator, so callers can pass a looked-up child
// straight in.
void setAnimatorEnabled(Node* node, bool enabled) {
    if (!node) return;
    if (auto* animator = node->get<Animator>()) animator->setEnabled(enabled);
}

// Where the net rests on each grill.
std::optional<Vec2> netPlace(int dish) {
    // Dishes that share a grill share the place: dish 5 is in group 1, so its net rests at (0.23,
    // 1.27).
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
    // The routine outlives this call, so it gets a handle and asks it for the node again after
    // each wait.
    startRoutine(strikeMatch(&match));
}

Routine Making::strikeMatch(NodeHandle match) {
    co_await moveTo(match.get(), {0.93f, -1.39f}, 0.7f, Ease::Linear);
    // The stroke along the box.
    co_await moveTo(match.get(), {1.85f, -0.9f}, 0.3f, Ease::Linear);
    co_await scaleTo(firstChild(match.get()), {1, 1, 1}, 0.3f, Ease::OutElastic);
    voiceCue(world());
    stepSparkle(world());
    setAnimatorEnabled(firstChild(match.get()), true);
    co_await moveTo(slot(kMatchBox), {10, -10}, 0.7f, Ease::InOutBack);
    // The match makes two trips. Its first controller removed itself on reaching the box, so it
    // needs a new one for the way to the grill.
    if (Node* stick = slot(kMatch)) stick->addComponent<Making_Drag>();
}

void Making::grillFire(Node& match) {
    startRoutine(lightFire(&match));
}

Routine Making::lightFire(NodeHandle match) {
    co_await moveTo(match.get(), {-2.74f, -1.84f}, 0.7f, Ease::Linear);
    NodeHandle fire(world().find("fire layer"));
    if (!fire) co_return;
    // One pass per flame; the flames are counted anew in every pass.
    for (std::size_t i = 0; fire && i < fire->childCount(); ++i) {
        // Neither tween is awaited, so the flames overlap: the third starts at 0.2 s and is full
        // size at 0.7 s, while the loop moves on every 0.1 s.
        scaleTo(fire.get(), {1, 1, 0}, 1, Ease::Linear);
        scaleTo(fire->child(i), {1, 1, 1}, 0.5f);
        co_await wait(0.1);
    }
    world().log().info("break fire");
    co_await colorTo(world().find("fired"), {1, 1, 1, 1}, 0.7f);
    if (Node* stick = slot(kMatch)) stick->setActive(false);
    voiceCue(world());
    stepSparkle(world());
    fadeOutFire();
    co_await scaleTo(world().find("net"), {1, 1, 1}, 0.3f, Ease::OutElastic);
    // Looked up anew, since the pointer used for the tween may not be kept across the wait.
    if (Node* net = world().find("net")) net->addComponent<Making_Drag>();
    setAnimatorEnabled(firstChild(slot(kMatch)), false);
}

// The fade waits 1.5 s and lasts 1 s, so the fire is gone 2.5 s after the call. lightFire()
// doesn't wait for it: the net is full size after 0.3 s, with the fire still burning. Each flame
// gets a fade of its own beside the layer's.
void Making::fadeOutFire() {
    Node* fire = world().find("fire layer");
    if (!fire) return;
    colorTo(fire, {1, 1, 1, 0}, 1).delay(1.5f);
    for (std::size_t i = 0; i < fire->childCount(); ++i)
        colorTo(fire->child(i), {1, 1, 1, 0}, 1).delay(1.5f);
}

void Making::netPlaced(Node& net) {
    std::optional<Vec2> place = netPlace(round().SelectionButton);
    // A dish outside 1 to 6 has no place, and then the net gets no final move and the bowl isn't
    // brought back.
    if (place) startRoutine(placeNet(&net, *place));
}

Routine Making::placeNet(NodeHandle net, Vec2 place) {
    co_await moveTo(net.get(), place, 0.5f, Ease::Linear);
    world().log().info("place pieces on grill");
    // rubbingDone() had sent the bowl out to x = 15. It has to be back before the pieces get their
    // controllers for the trip to the grill; from there watchPiecesOnGrill() takes over.
    co_await moveTo(slot(kBowl), {3.23f, -2.72f}, 0.7f, Ease::OutBack);
    attachToolControllers();
    showPointer(world(), "pointer4");
}

} // namespace lg
