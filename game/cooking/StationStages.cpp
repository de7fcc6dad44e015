/*
 * Describes the cooking as a table of 21 numbered stages and answers which of them is going on. A
 * row names its item, the gesture, where the hint ends, the target area and the functions for
 * pick-up, arrival and put-back. Some of those functions change flags of the round, and the
 * conditions in the table read the same flags, so finishing one stage makes the next row for the
 * same item match. Drags are resolved through dragStageOf and reachedTarget, while currentStage
 * looks at the live scene to name the stage, its item and the way to go.
 */
#include "game/cooking/StationStages.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/HintRoute.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

#include <array>

namespace lg::station {

namespace {

// Where the built-in player takes each tool: well inside its target area.
constexpr Vec2 kBowlAim{-3.2f, -2.3f};
// Must stay within the bounds of inWorkArea, as must the bowl's aim: -3.1 lies between -6.21 and
// -0.35, and -2.0 between -4.06 and -0.63.
constexpr Vec2 kWorkAreaAim{-3.1f, -2.0f};
// Has to lie within inMatchBoxArea in the same way: 1.1 is between -0.27 and 2.48, -0.1 between
// -1.08 and 0.93.
constexpr Vec2 kMatchBoxAim{1.1f, -0.1f};
// Bottle and shakers are shown to the air above the bowl, where they pour.
constexpr Vec2 kAboveTheBowl{1.0f, 1.5f};
constexpr Vec3 kMatchTilt{0, 0, 60};

// Relies on child order in the scene: the coating is the piece's first child and the roasted look
// is the coating's first child. A missing level gives nullptr, which setSortingLayer accepts.
Node* roastedLook(const Node& piece) {
    return firstChild(firstChild(&piece));
}

// The roasted look lies inside the coating and goes where it goes, so that the piece fades
// into its roasted look on the layer it lies on (above the onions spread over it).
void setCoatingLayer(const Node& piece, const std::string& layer) {
    // Each call changes only the sprite of the node it is given, so the nested look has to be set
    // on its own.
    setSortingLayer(firstChild(&piece), layer);
    setSortingLayer(roastedLook(piece), layer);
}

// World position, so that items under different parents can be compared; an absent node becomes an
// empty result instead of a made-up point.
std::optional<Vec2> positionOf(const Node* node) {
    if (!node) return std::nullopt;
    return node->position().xy();
}

// Where the dish's food lies on its grill: between the two grill places of the pieces.
std::optional<Vec2> grillMiddle(World& world, const Making&, const Node&) {
    std::optional<Vec2> first = positionOf(world.find("piece1b"));
    std::optional<Vec2> second = positionOf(world.find("piece2b"));
    // Both markers are needed, as half a pair has no middle. Markers at (-4, -2) and (-2, -2)
    // would give (-3, -2).
    if (!first || !second) return std::nullopt;
    return (*first + *second) * 0.5f;
}

// This point only ends the hint. Whether the bottle or a shaker has arrived is decided by
// inWorkArea on the item's own position.
std::optional<Vec2> aboveTheBowl(World&, const Making& station, const Node&) {
    if (std::optional<Vec2> bowl = positionOf(station.slot(Making::kBowl))) return *bowl + kAboveTheBowl;
    return std::nullopt;
}

// Pairs a piece with its marker by name: an item called "piece1" looks for "piece1a" here and for
// "piece1b" in grillMarker. Renaming a piece without its markers leaves its hint without an end.
std::optional<Vec2> bowlMarker(World& world, const Making&, const Node& item) {
    return positionOf(world.find(item.name() + "a"));
}

std::optional<Vec2> grillMarker(World& world, const Making&, const Node& item) {
    return positionOf(world.find(item.name() + "b"));
}

std::optional<Vec2> matchBox(World&, const Making& station, const Node&) {
    return positionOf(station.slot(Making::kMatchBox));
}

std::optional<Vec2> servingPlate(World& world, const Making&, const Node&) {
    return positionOf(world.find("onionPlate"));
}

// For stages done on the spot (tap, grate, rub, press) the hint ends at the item itself.
std::optional<Vec2> whereItIs(World&, const Making&, const Node& item) {
    return item.position().xy();
}

Vec2 bowlAim(World&) {
    return kBowlAim;
}
Vec2 workAreaAim(World&) {
    return kWorkAreaAim;
}
Vec2 matchBoxAim(World&) {
    return kMatchBoxAim;
}
// Looks the plate up on each call, so it follows a plate that has moved, and falls back to the
// work area's aim when there is none.
Vec2 plateAim(World& world) {
    return positionOf(world.find("onionPlate")).value_or(kWorkAreaAim);
}

// Exact opposite of piecesGoToGrill. Stages 2 and 14 share the tag "BBQPieces", so this one flag
// decides which of them a drag belongs to.
bool piecesGoToBowl(const GameManager& round) {
    return round.checkGrillPieces;
}
bool piecesGoToGrill(const GameManager& round) {
    return !round.checkGrillPieces;
}
// The flag is true while the match is still unstruck. matchStruckOnBox clears it, which moves the
// same stick from stage 11 to stage 12.
bool matchNotStruck(const GameManager& round) {
    return round.matchStickCheck;
}
bool matchStruck(const GameManager& round) {
    return !round.matchStickCheck;
}
bool firstGrating(const GameManager& round) {
    return round.grillCheese;
}

// A negative group means that the selected dish has no grill group.
bool dishKnown(DragContext& drag) {
    return Making::grillGroup(drag.round.SelectionButton) >= 0;
}
bool dishGrillThere(DragContext& drag) {
    return drag.station->dishGrill() != nullptr;
}
// The second grill's net lands without the hit particles.
bool netHitParticles(const GameManager& round) {
    return Making::grillGroup(round.SelectionButton) != 1;
}

// Raw pieces restart the bowl's hint on every pick-up, whichever stage they are at.
void restartPieceHint(DragContext& drag) {
    if (Node* hint = drag.world.find("pointer"))
        if (auto* animator = hint->get<Animator>()) animator->restart();
}

// --- stage 2: raw pieces into the bowl ----------------------------------------------------
void rawPiecePickedUpForBowl(DragContext& drag) {
    // The restart comes in addition to showing the pointer, since showing only changes its colour
    // and leaves its animation where it was.
    restartPieceHint(drag);
    showPointer(drag.world, "pointer");
}
void rawPieceIntoBowl(DragContext& drag) {
    hidePointer(drag.world, "pointer");
    // The piece becomes a child of the bowl, so from here on its local position is measured from
    // the bowl.
    drag.item.setParent(drag.world.find("bowl"), true);
}
void rawPieceBackForBowl(DragContext& drag) {
    showPointer(drag.world, "pointer");
}

// --- stage 14: the pieces onto the grill ---------------------------------------------------
void rawPiecePickedUpForGrill(DragContext& drag) {
    // Restarts the bowl's hint, although this stage shows "pointer5"; "pointer" itself is not made
    // visible here.
    restartPieceHint(drag);
    // The coating and the roasted look are sprites of their own, so they are raised along with the
    // carried piece; rawPieceBackForGrill puts them back on "Default".
    setCoatingLayer(drag.item, "pointerLayer");
    // While a piece is carried "pointer5" takes the place of "pointer4"; letting go off target
    // swaps them back, and arriving hides both.
    hidePointer(drag.world, "pointer4");
    showPointer(drag.world, "pointer5");
}
void rawPieceOntoGrill(DragContext& drag) {
    hidePointer(drag.world, "pointer");
    hidePointer(drag.world, "pointer5");
    hidePointer(drag.world, "pointer4");
    drag.item.setParent(drag.station->dishGrill(), true);
}
void rawPieceBackForGrill(DragContext& drag) {
    setCoatingLayer(drag.item, "Default");
    showPointer(drag.world, "pointer4");
    hidePointer(drag.world, "pointer5");
}

// --- stages 6 and 7: the shakers show their shaking sprite -----------------------------------
void pepperShakes(DragContext& drag) {
    // Slot 1 of the list is the pepper's shaking sprite and slot 0 the salt's, so the order in the
    // scene matters.
    setSprite(&drag.item, spriteAt(drag.station->SaltnPepper, 1));
}
void saltShakes(DragContext& drag) {
    setSprite(&drag.item, spriteAt(drag.station->SaltnPepper, 0));
}

// --- stages 11 and 12: the match ----------------------------------------------------------
void matchTilted(DragContext& drag) {
    drag.item.setLocalRotation(kMatchTilt);
}
void burningMatchTilted(DragContext& drag) {
    drag.item.setLocalRotation(kMatchTilt);
    showPointer(drag.world, "pointer5");
}
void matchStruckOnBox(DragContext& drag) {
    // From now on dragStageOf resolves the stick to stage 12, so the next question about it is
    // answered with the grill as target and not the box.
    drag.round.matchStickCheck = false;
}
void matchLightsGrill(DragContext& drag) {
    hidePointer(drag.world, "pointer5");
    drag.round.matchStickCheck = false;
}
// Released before it is struck, the match straightens; a burning one stays tilted.
void matchStraightened(DragContext& drag) {
    hidePointer(drag.world, "pointer5");
    // An empty rotation undoes the tilt given at pick-up, so the next attempt starts from an
    // upright match.
    drag.item.setLocalRotation({});
}
void burningMatchBack(DragContext& drag) {
    hidePointer(drag.world, "pointer5");
    drag.item.setLocalRotation(kMatchTilt);
}

// --- stage 13: the net --------------------------------------------------------------------
void netLaid(DragContext& drag) {
    // Ends the stay on "dragLayer", the layer the table names for the net while it is carried.
    setSortingLayer(&drag.item, "Default");
}

// --- stages 16 and 19: the onion plate, the roasted pieces ----------------------------------
void showFifthPointer(DragContext& drag) {
    showPointer(drag.world, "pointer5");
}
void hideFifthPointer(DragContext& drag) {
    hidePointer(drag.world, "pointer5");
}
void roastedPiecePickedUp(DragContext& drag) {
    showPointer(drag.world, "pointer6");
}
void roastedPieceOntoPlate(DragContext& drag) {
    // The piece now belongs to the plate in the node tree, so moving the plate carries it along.
    drag.item.setParent(drag.world.find("onionPlate"), true);
    hidePointer(drag.world, "pointer6");
}
void roastedPieceBack(DragContext& drag) {
    hidePointer(drag.world, "pointer6");
}

// Rows must stay in the order of their numbers without gaps, because stageNumbered(14) simply
// reads index 13. Rows without a gesture are the station's own doing and are never returned for a
// drag. A drag row without isNow fits at any time, so drag rows sharing an item (2 and 14, 11 and
// 12) need conditions that exclude each other. The two grating rows share "cheese" as well, but
// gratingStage tells them apart.
const std::array<Stage, 21> kStages{{
    {.number = 1, .childDoes = "the station sets itself up", .handledBy = "Making::start"},
    {.number = 2,
     .childDoes = "drag the raw pieces into the bowl",
     .item = "BBQPieces",
     .byTag = true,
     .gesture = Gesture::Drag,
     .hintEnd = bowlMarker,
     .handledBy = "Making::plateOut",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .isNow = piecesGoToBowl,
     .aim = bowlAim,
     .pickedUp = rawPiecePickedUpForBowl,
     .arrived = rawPieceIntoBowl,
     .handler = &Making::plateOut,
     .putBack = rawPieceBackForBowl},
    {.number = 3,
     .childDoes = "the bowl fills: the sauce comes in",
     .handledBy = "the watcher: pieces in the bowl"},
    {.number = 4,
     .childDoes = "tap the sauce cover",
     .item = "saucecover",
     .gesture = Gesture::Tap,
     .hintEnd = whereItIs,
     .handledBy = "Making::tapCover"},
    {.number = 5,
     .childDoes = "drag the sauce bottle to the bowl",
     .item = "sauce bottle",
     .gesture = Gesture::Drag,
     .hintEnd = aboveTheBowl,
     .handledBy = "Making::sauceBottlePour",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .aim = workAreaAim,
     .handler = &Making::sauceBottlePour},
    {.number = 6,
     .childDoes = "drag the pepper shaker to the bowl",
     .item = "blackpepper",
     .gesture = Gesture::Drag,
     .hintEnd = aboveTheBowl,
     .handledBy = "Making::pepper",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .aim = workAreaAim,
     .arrived = pepperShakes,
     .handler = &Making::pepper},
    {.number = 7,
     .childDoes = "drag the salt shaker to the bowl",
     .item = "salt",
     .gesture = Gesture::Drag,
     .hintEnd = aboveTheBowl,
     .handledBy = "Making::salt",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .aim = workAreaAim,
     .arrived = saltShakes,
     .handler = &Making::salt},
    {.number = 8,
     .childDoes = "grate the cheese",
     .item = "cheese",
     .gesture = Gesture::Grate,
     .hintEnd = whereItIs,
     .handledBy = "CheeseDrag, then Making::crusherOut"},
    {.number = 9,
     .childDoes = "rub the pieces in the bowl",
     .item = "BBQPieces",
     .byTag = true,
     .gesture = Gesture::Rub,
     .hintEnd = whereItIs,
     .handledBy = "BBQDrag"},
    {.number = 10, .childDoes = "the grill and the match come in", .handledBy = "the watcher: rubbing done"},
    {.number = 11,
     .childDoes = "strike the match on the box",
     .item = "stick",
     .gesture = Gesture::Drag,
     .hintEnd = matchBox,
     .handledBy = "Making::matchStick",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::MatchBoxArea,
     .isNow = matchNotStruck,
     .aim = matchBoxAim,
     .pickedUp = matchTilted,
     .arrived = matchStruckOnBox,
     .handler = &Making::matchStick,
     .putBack = matchStraightened},
    {.number = 12,
     .childDoes = "drag the burning match to the grill",
     .item = "stick",
     .gesture = Gesture::Drag,
     .hintEnd = grillMiddle,
     .handledBy = "Making::grillFire",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .isNow = matchStruck,
     .aim = workAreaAim,
     .pickedUp = burningMatchTilted,
     .arrived = matchLightsGrill,
     .handler = &Making::grillFire,
     .putBack = burningMatchBack},
    {.number = 13,
     .childDoes = "drag the net onto the grill",
     .item = "net",
     .gesture = Gesture::Drag,
     .hintEnd = grillMiddle,
     .handledBy = "Making::netPlaced",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .aim = workAreaAim,
     .canHandOver = dishKnown,
     .hitParticles = netHitParticles,
     .arrived = netLaid,
     .handler = &Making::netPlaced},
    {.number = 14,
     .childDoes = "drag the pieces onto the grill",
     .item = "BBQPieces",
     .byTag = true,
     .gesture = Gesture::Drag,
     .hintEnd = grillMarker,
     .handledBy = "Making::BBQPiecesOnGrill",
     .pickUpLayer = "dragLayer",
     .target = TargetArea::WorkArea,
     .isNow = piecesGoToGrill,
     .aim = workAreaAim,
     .pickedUp = rawPiecePickedUpForGrill,
     .canHandOver = dishGrillThere,
     .arrived = rawPieceOntoGrill,
     .handler = &Making::BBQPiecesOnGrill,
     .putBack = rawPieceBackForGrill},
    {.number = 15, .childDoes = "the onion plate comes in", .handledBy = "the watcher: pieces on the grill"},
    {.number = 16,
     .childDoes = "drag the onion plate over the grill",
     .item = "onionPlate",
     .gesture = Gesture::Drag,
     .hintEnd = grillMiddle,
     .handledBy = "Making::onionSpread",
     .pickUpLayer = "bowlLayer",
     .target = TargetArea::WorkArea,
     .aim = workAreaAim,
     .pickedUp = showFifthPointer,
     .canHandOver = dishKnown,
     .arrived = hideFifthPointer,
     .handler = &Making::onionSpread,
     .putBack = hideFifthPointer},
    {.number = 17,
     .childDoes = "grate the cheese again",
     .item = "cheese",
     .gesture = Gesture::Grate,
     .hintEnd = whereItIs,
     .handledBy = "CheeseDrag, then Making::crusherOut"},
    {.number = 18, .childDoes = "the pieces roast", .handledBy = "Making::BBQMaking"},
    {.number = 19,
     .childDoes = "drag the roasted pieces onto the plate",
     .item = "GrillPcs",
     .byTag = true,
     .gesture = Gesture::Drag,
     .hintEnd = servingPlate,
     .handledBy = "Making::childOnionPlate",
     .pickUpLayer = "finalDishLayer",
     .lifted = LiftedLook::RoastedLook,
     .target = TargetArea::PlateInsideItem,
     .aim = plateAim,
     .pickedUp = roastedPiecePickedUp,
     .arrived = roastedPieceOntoPlate,
     .handler = &Making::childOnionPlate,
     .putBack = roastedPieceBack},
    {.number = 20,
     .childDoes = "the plate is ready: the next button comes in",
     .handledBy = "the watcher: dish plated"},
    {.number = 21,
     .childDoes = "press and release the next button",
     .item = "next button",
     .gesture = Gesture::Press,
     .hintEnd = whereItIs,
     .handledBy = "Making::nextButtonDown, then Making::nextButtonUp"},
}};

// A tag lets one row serve several pieces; a name is meant for a single item. The comparison is
// exact, including case and spaces, as in "sauce bottle".
bool isItem(const Stage& stage, const Node& node) {
    return stage.byTag ? node.tag() == stage.item : node.name() == stage.item;
}

// A null node or one without a button counts as not pressable, so callers can pass the result of a
// lookup directly.
bool pressable(Node* node) {
    const Button* button = node ? node->get<Button>() : nullptr;
    return button && button->pressable();
}

// The item is its own goal here, so the way stays empty: there is nothing to drag along it.
StageNow tapOrPress(int number, Node& item) {
    return {stageNumbered(number), &item, item.position().xy(), {}};
}

} // namespace

bool inWorkArea(Vec2 p) {
    // All four bounds are exclusive: (-3.1, -2.0) is inside, while (-0.35, -2.0) on the edge is
    // not. This area ends at x = -0.35 and the match box's begins at -0.27, so no point lies in
    // both.
    return p.x > -6.21f && p.x < -0.35f && p.y > -4.06f && p.y < -0.63f;
}

bool inMatchBoxArea(Vec2 p) {
    return p.x > -0.27f && p.x < 2.48f && p.y > -1.08f && p.y < 0.93f;
}

// A view of the constant table, not a copy; it stays valid until the program ends.
std::span<const Stage> stages() {
    return kStages;
}

const Stage* stageNumbered(int number) {
    // Checked while still signed, since 0 or a negative number would become a huge index after the
    // cast. With 21 rows, 0 and 22 both give nullptr.
    if (number < 1 || number > static_cast<int>(kStages.size())) return nullptr;
    return &kStages[static_cast<std::size_t>(number - 1)];
}

// The first fitting row wins. For a node tagged "BBQPieces" with checkGrillPieces false, row 2
// fails its condition, row 9 is skipped as a rub, and row 14 is returned. An item with no drag at
// this time gives nullptr, so callers have to check.
const Stage* dragStageOf(const Node& item, const GameManager& round) {
    for (const Stage& stage : kStages)
        if (stage.gesture == Gesture::Drag && isItem(stage, item) && (!stage.isNow || stage.isNow(round)))
            return &stage;
    return nullptr;
}

const Stage& gratingStage(const GameManager& round) {
    // Dereferenced without a check because 8 and 17 are fixed numbers within the table. If rows
    // are renumbered, these have to change too, like the 4, 9 and 21 in currentStage.
    return *stageNumbered(firstGrating(round) ? 8 : 17);
}

bool reachedTarget(const Stage& stage, const Node& item, World& world) {
    // The item's own position counts, not the pointer's, so the spot where the child gripped it
    // makes no difference.
    Vec2 at = item.position().xy();
    if (stage.target == TargetArea::WorkArea) return inWorkArea(at);
    if (stage.target == TargetArea::MatchBoxArea) return inMatchBoxArea(at);
    // Works the other way round from the areas: the plate's centre has to lie within the drawn
    // bounds of the piece. A long piece therefore arrives as soon as any part of its bounds covers
    // that centre.
    if (stage.target == TargetArea::PlateInsideItem) {
        Node* plate = world.find("onionPlate");
        const auto* sprite = item.get<SpriteRenderer>();
        return plate && sprite && sprite->worldBounds().contains(plate->position().xy());
    }
    // A stage with no target area can't be reached by dragging.
    return false;
}

StageNow currentStage(World& world, const Making& station) {
    // The order of these checks decides when several things could be done at once: a pressable
    // next button comes first, then the sauce cover, then an item waiting to be moved, and rubbing
    // last.
    if (Node* next = world.find("next button"); pressable(next)) return tapOrPress(21, *next);
    if (Node* cover = world.find("saucecover"); pressable(cover)) return tapOrPress(4, *cover);
    if (HintRoute route = waitingRoute(world, station); route.item) {
        const GameManager& round = station.round();
        // The cheese is told by its CheeseDrag component and resolved apart, because dragStageOf
        // looks only at drag rows and would return nullptr for a grating one.
        const Stage* stage =
            route.item->get<CheeseDrag>() ? &gratingStage(round) : dragStageOf(*route.item, round);
        return {stage, route.item, route.way.back(), route.way};
    }
    // Rubbing has no route, so it is recognised by an active piece that carries BBQDrag. With
    // several such pieces the first in the order of drumSticks is reported; handles whose node is
    // gone are skipped.
    for (const NodeHandle& piece : station.drumSticks)
        if (Node* node = piece.get(); node && node->activeInHierarchy() && node->get<BBQDrag>())
            return {stageNumbered(9), node, node->position().xy(), {}};
    // Nothing waits for the child, for instance while the station moves things by itself, so an
    // empty StageNow is returned.
    return {};
}

} // namespace lg::station
