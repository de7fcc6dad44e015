// The progress watcher: the four moments when both pieces have finished a stage.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

namespace lg {

using namespace station;

namespace {

// A container's own children plus the two pieces.
constexpr std::size_t kBowlWithPieces = 8;
// The plate thus has 2 children of its own and the bowl 6. The tests ask for the exact number, so
// a child added to or taken from either in the scene means a new number here.
constexpr std::size_t kPlateWithPieces = 4;

std::size_t grillWithPieces(int group) {
    // The grill of dishes 2 and 5 has 8 children of its own, the other two have 7. An unknown dish
    // would get 9 too, but it has no grill to compare with.
    return group == 1 ? 10 : 9;
}

std::size_t childCountOf(const Node* node) {
    // A missing container counts as 0, which matches none of the expected totals.
    return node ? node->childCount() : 0;
}

} // namespace

// Each test is guarded by a flag that its follow-up sets, so each moment is acted on once per
// scene start.
void Making::update() {
    watchPiecesInBowl();
    watchRubbingDone();
    watchPiecesOnGrill();
    watchDishPlated();
}

void Making::watchPiecesInBowl() {
    if (!checkBBQPieces_ && childCountOf(slot(kBowl)) == kBowlWithPieces) startRoutine(piecesInBowl());
}

void Making::watchRubbingDone() {
    if (!mixingCheck_ && round().piecesCount == 2) startRoutine(rubbingDone());
}

void Making::watchPiecesOnGrill() {
    if (pieceOnGrillCheck_) return;
    int group = grillGroup(round().SelectionButton);
    Node* grill = dishGrill();
    if (grill && grill->childCount() == grillWithPieces(group)) startRoutine(piecesOnGrill());
}

void Making::watchDishPlated() {
    if (!finalDish_ && childCountOf(slot(kOnionPlate)) == kPlateWithPieces) dishPlated();
}

Routine Making::piecesInBowl() {
    // Set before the first wait: the bowl still holds 8 children in the next frames, and the test
    // would start this routine again.
    checkBBQPieces_ = true;
    co_await moveTo(slot(kTray), {15, -3.21f}, 0.7f, Ease::InOutElastic).delay(1);
    voiceCue(world());
    stepSparkle(world());
    co_await moveTo(slot(kSauceBottle), {3.34f, -2.72f}, 0.7f, Ease::OutBack);
    showPointer(world(), "pointer2");
    // Only now, with the bottle in place, can the cover be tapped; tapCover() then carries the
    // cooking on.
    if (Node* cover = world().find("saucecover"))
        if (auto* button = cover->get<Button>()) button->setEnabled(true);
    // From now on the pieces' drag controllers send them to the grill.
    round().checkGrillPieces = false;
}

Routine Making::rubbingDone() {
    world().log().info("mixing done");
    if (Node* hint = world().find("pointer3")) {
        hidePointer(world(), "pointer3");
        if (auto* animator = hint->get<Animator>()) animator->setEnabled(false);
    }
    // piecesCount stays at 2, so this flag alone keeps the routine from starting again. It too
    // must be set before the wait.
    mixingCheck_ = true;
    co_await moveTo(slot(kBowl), {15, -3.21f}, 0.7f, Ease::InOutBack).delay(0.5f);
    world().log().info("grill");
    Node* grill = dishGrill();
    if (!grill) co_return;
    grill->setActive(true);
    Node* sauce = world().find("sauce layer");
    if (!sauce) co_return;
    // Undoes the growth from pourSauce(). The bowl is out at x = 15 by now, and placeNet() brings
    // it back later.
    sauce->setLocalScale({0, 0, 0});
    co_await scaleTo(grill, {1, 1, 1}, 0.3f, Ease::OutElastic);
    world().log().info("match box");
    stepSparkle(world());
    co_await moveTo(slot(kMatchBox), {1.17f, 0}, 0.7f, Ease::OutBounce);
    co_await moveTo(slot(kMatch), {3.86f, -3.73f}, 0.7f, Ease::InOutBack);
    // Comes after both moves, so the match can't be dragged before the box it is struck on has
    // arrived.
    if (Node* match = slot(kMatch)) match->addComponent<Making_Drag>();
}

Routine Making::piecesOnGrill() {
    world().log().info("spread onion");
    stepSparkle(world());
    voiceCue(world());
    hidePointer(world(), "pointer4");
    hidePointer(world(), "pointer5");
    pieceOnGrillCheck_ = true;
    // The bowl leaves first because the onion plate takes over the very place where it stood,
    // (3.23, -2.72).
    co_await moveTo(slot(kBowl), {15, -2.72f}, 0.7f, Ease::Linear);
    co_await moveTo(slot(kOnionPlate), {3.23f, -2.72f}, 0.7f, Ease::OutBounce);
    if (Node* plate = slot(kOnionPlate)) plate->addComponent<Making_Drag>();
}

// A plain function without waits, so finalDish_ may be set at the end: update() can't run again in
// between. The next button appears only here, when the plate it hands on holds both pieces.
void Making::dishPlated() {
    world().log().info("dish is ready for decoration");
    hidePointer(world(), "pointer6");
    moveTo(slot(kOnionPlate), {2.75f, -2.72f}, 0.5f, Ease::Linear);
    if (Node* next = slot(kNextButton)) next->setActive(true);
    playParticles(world(), "stars");
    playSound(world(), "stars");
    finalDish_ = true;
}

} // namespace lg
