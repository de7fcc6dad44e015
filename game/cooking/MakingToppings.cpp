// The onions, the roasting and the plating steps of the station.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

#include <array>
#include <string>

namespace lg {

using namespace station;

namespace {

// One row per onion, in name order. The delay is in seconds from the start of the whole flight,
// and the place is relative to the grill, as the onions become its children first.
struct OnionFlight {
    float delay;
    Vec2 place; // on the grills of dishes 1, 2, 4 and 5
};

// There is no flight at 1.0 s: the last two wait 1.1 and 1.2 s.
constexpr std::array<OnionFlight, 11> kOnionFlights{{
    {0.1f, {-1.07f, 0.95f}},
    {0.2f, {-0.47f, 0.77f}},
    {0.3f, {-0.71f, 1.07f}},
    {0.4f, {0.11f, 0.65f}},
    {0.5f, {-0.15f, 1.25f}},
    {0.6f, {1.06f, 0.71f}},
    {0.7f, {0.66f, 1.07f}},
    {0.8f, {-1.27f, 1.13f}},
    {0.9f, {1.24f, 1.2f}},
    {1.1f, {2.06f, 0.78f}},
    {1.2f, {0.55f, 1.54f}},
}};
// The third grill holds its onions further up and to the left.
constexpr Vec2 kThirdGrillShift{-0.08f, 0.56f};

std::string onionName(std::size_t index) {
    // Scene names count from 1: index 0 is "onion1" and index 10 is "onion11".
    return "onion" + std::to_string(index + 1);
}

} // namespace

void Making::onionSpread(Node& plate) {
    startRoutine(spreadOnions(&plate));
}

Routine Making::spreadOnions(NodeHandle plate) {
    moveTo(plate.get(), {-0.79f, 0.44f}, 0.7f, Ease::Linear);
    co_await rotateBy(plate.get(), 46, 0.7f, Ease::Linear);
    Node* grill = dishGrill();
    if (!grill) co_return;
    // Waiting for this one tween holds the plate in its tipped pose until the onions have landed.
    co_await flyOnionsTo(*grill);
    world().log().info("onion dropped");
    voiceCue(world());
    stepSparkle(world());
    moveTo(plate.get(), {15, 0.44f}, 0.7f, Ease::Linear);
    co_await rotateTo(plate.get(), 0, 0.7f, Ease::Linear);
    world().log().info("sprinkle cheese on grill pieces completed");
    voiceCue(world());
    stepSparkle(world());
    setSortingLayer(plate.get(), "dragLayer");
    co_await moveTo(slot(kCrusher), {-3.3f, 1.81f}, 0.7f, Ease::OutBounce);
    // The same grating routine as before, but grillCheese is false by now, so putting the crusher
    // away leads to the clock.
    startRoutine(bringCheeseBack());
}

Tween Making::flyOnionsTo(Node& grill) {
    std::array<NodeHandle, kOnionFlights.size()> onions;
    for (std::size_t i = 0; i < onions.size(); ++i) {
        Node* onion = world().find(onionName(i));
        // This raises the grill's child count, which watchPiecesOnGrill() compares. It does no
        // harm there, because pieceOnGrillCheck_ was set before the onion plate became draggable.
        if (onion) onion->setParent(&grill, true);
        onions[i] = NodeHandle(onion);
    }
    bool thirdGrill = grillGroup(round().SelectionButton) == 2;
    Tween last;
    for (std::size_t i = 0; i < onions.size(); ++i) {
        // For dish 3 the first onion lands at (-1.07 - 0.08, 0.95 + 0.56) = (-1.15, 1.51).
        Vec2 place = kOnionFlights[i].place + (thirdGrill ? kThirdGrillShift : Vec2{});
        last = moveTo(onions[i].get(), place, 0.7f, Ease::Linear).delay(kOnionFlights[i].delay);
    }
    // The caller waits for the last row alone, so that row must keep the longest delay. With 1.2 s
    // + 0.7 s the flight takes 1.9 s; a longer delay further up would let the plate leave too
    // early.
    return last;
}

// Fades the roasted look in by 0.05 every 0.2 s. Starting from an alpha of 0 that makes about 20
// steps, or 4 s. Only then does the plate come back and do the pieces get controllers for their
// last trip.
Routine Making::BBQMaking() {
    co_await wait(0.5);
    for (;;) {
        // Only the first piece is tested; the second follows it step for step.
        Node* roasted = firstChild(firstChild(world().find("piece1")));
        if (!roasted) co_return;
        if (spriteAlpha(roasted) >= 1) break;
        roastStep();
        co_await wait(0.2);
    }
    roastingDone();
    co_await moveTo(slot(kOnionPlate), {4.45f, -2.72f}, 0.7f, Ease::OutBounce).delay(0.2f);
    attachToolControllers();
}

void Making::roastStep() {
    for (const char* name : {"piece1", "piece2"}) {
        Node* piece = world().find(name);
        Node* coating = firstChild(piece);
        Node* roasted = firstChild(coating);
        if (!roasted) continue;
        // Not clamped: the raw look and the coating fall below 0 and draw as transparent.
        setWhiteAlpha(roasted, spriteAlpha(roasted) + 0.05f);
        // The old looks fade faster than the new one appears: from 1, fifteen steps lead to 1 - 15
        // * 0.07 = -0.05, when a roasted look that began at 0 stands at 0.75.
        setWhiteAlpha(piece, spriteAlpha(piece) - 0.07f);
        setWhiteAlpha(coating, spriteAlpha(coating) - 0.07f);
    }
}

void Making::roastingDone() {
    world().log().info("making done");
    for (const char* name : {"piece1", "piece2"})
        if (Node* piece = world().find(name)) piece->setTag("GrillPcs");
    stepSparkle(world());
    voiceCue(world());

    stopSound(world(), "clock_ticking");
    if (Node* clock = slot(kClock)) {
        // The hand turns in an endless loop, so moving the clock out of view would not stop it.
        if (Node* hand = firstChild(clock)) tween::kill(*hand);
        clock->setLocalPosition({10, 10, 0});
    }
    if (Node* plate = slot(kOnionPlate)) plate->setLocalRotation({0, 0, 0});
}

} // namespace lg
