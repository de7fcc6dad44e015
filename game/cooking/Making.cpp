/*
 * Sets the scene up for the chosen dish and holds the short moves that bring a piece to its place.
 * awake() stores the round's record, which start() and the grill lookup read, so it has to run
 * first. start() clears the progress flags, dresses the two pieces and starts the routine that
 * brings in bowl and tray; the pieces become draggable only when both have arrived. Later a drag
 * controller reports an arrival, and settle() glides the piece to the marker named after it.
 */
#include "game/cooking/Making.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

#include <string>

namespace lg {

using namespace station;

namespace {

// Dishes whose coating layer sits lower on the piece than the piece's own pivot.
struct CoatingOffset {
    int dish;
    Vec3 position;
};
constexpr CoatingOffset kCoatingOffsets[] = {{2, {0, -1.02f, 0}}, {6, {0, -0.73f, 0}}};

} // namespace

void Making::describe(FieldList<Making>& f) {
    f.field("objects", &Making::objects);
    f.field("drumSticks", &Making::drumSticks);
    f.field("grills", &Making::grills);
    f.field("BBQSprites", &Making::BBQSprites);
    f.field("SaltnPepper", &Making::SaltnPepper);
    f.method("tapCover", &Making::tapCover);
    f.method("nextButtonDown", &Making::nextButtonDown);
    f.method("nextButtonUp", &Making::nextButtonUp);
    f.method("homeBtn", &Making::homeBtn);
}

Node* Making::slot(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return nullptr;
    return objects[static_cast<std::size_t>(index)].get();
}

int Making::grillGroup(int dish) {
    // Without this test dish 7 would give 6 % 3 = 0 and pass for a dish of the first grill.
    // layOutDish() and dishGrill() both rely on -1 to turn such numbers away.
    if (dish < 1 || dish > 6) return -1;
    return (dish - 1) % 3;
}

Node* Making::dishGrill() const {
    int group = grillGroup(round().SelectionButton);
    if (group < 0 || static_cast<std::size_t>(group) >= grills.size()) return nullptr;
    return grills[static_cast<std::size_t>(group)].get();
}

void Making::awake() {
    round_ = &GameManager::Instance(world());
}

void Making::start() {
    GameManager& game = round();
    checkBBQPieces_ = mixingCheck_ = pieceOnGrillCheck_ = finalDish_ = false;
    // watchRubbingDone() fires at a count of 2, so a 2 left in the record would end the rubbing
    // before it began.
    game.piecesCount = 0;

    game.checkGrillPieces = true;
    game.matchStickCheck = true;
    // putCrusherAway() runs twice in a round and tells its two visits apart by this flag, which it
    // clears on the first.
    game.grillCheese = true;

    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
    layOutDish(game.SelectionButton);
    startRoutine(slideInBowlAndTray());
}

void Making::layOutDish(int dish) {
    if (grillGroup(dish) < 0) return;
    if (Node* grill = dishGrill()) grill->setActive(true);

    // Each dish owns three sprites in a row: raw, coating, roasted. Dish 4 starts at 3 * 3 = 9 and
    // uses 9, 10 and 11. The guard above keeps the index from going negative before the cast.
    auto first = static_cast<std::size_t>(3 * (dish - 1));
    const Sprite* raw = spriteAt(BBQSprites, first);
    const Sprite* coating = spriteAt(BBQSprites, first + 1);
    const Sprite* roasted = spriteAt(BBQSprites, first + 2);
    for (const char* name : {"piece1", "piece2"}) {
        Node* piece = world().find(name);
        setSprite(piece, raw);
        setSprite(world().find(std::string(name) + "b"), raw);
        // The looks are nested, piece, then coating, then roasted, each the first child of the one
        // before. The roasting steps walk the same chain, so another node placed first would be
        // tinted in its stead.
        Node* coatingLayer = firstChild(piece);
        setSprite(coatingLayer, coating);
        setSprite(firstChild(coatingLayer), roasted);
        for (const CoatingOffset& offset : kCoatingOffsets)
            if (offset.dish == dish && coatingLayer) coatingLayer->setLocalPosition(offset.position);
    }
}

Routine Making::slideInBowlAndTray() {
    co_await moveTo(slot(kBowl), {-3.21f, -2.72f}, 0.7f, Ease::OutBack);
    co_await moveTo(slot(kTray), {3.41f, -3.21f}, 0.7f, Ease::Linear);
    attachToolControllers();
    showPointer(world(), "pointer");
}

// Needed again for every trip of the pieces, to the bowl, the grill and the plate, because a
// controller removes itself when its piece arrives.
void Making::attachToolControllers() {
    for (const NodeHandle& piece : drumSticks)
        if (Node* node = piece.get()) node->addComponent<Making_Drag>();
}

void Making::plateOut(Node& piece) {
    piecesCheck_ = NodeHandle(&piece);
    startRoutine(showDefault());
    settle(piece, "a");
}

Routine Making::showDefault() {
    co_await wait(0.5);
    setSortingLayer(piecesCheck_.get(), "Default");
}

void Making::BBQPiecesOnGrill(Node& piece) {
    settle(piece, "b");
}

void Making::childOnionPlate(Node& piece) {
    settle(piece, "c");
}

// For "piece1" and marker "b" the target is the node "piece1b". Its local position is used
// unchanged, so piece and marker must share a parent frame. Nothing waits for the glide, and
// without a marker the piece stays where it is.
void Making::settle(Node& piece, std::string_view marker) {
    Node* place = world().find(piece.name() + std::string(marker));
    if (!place) return;
    moveTo(&piece, place->localPosition().xy(), 0.7f, Ease::Linear);
}

} // namespace lg
