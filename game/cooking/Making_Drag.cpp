/*
 * Turns the presses on one station tool into a call of the matching step handler of Making. A
 * press lifts the tool to a front layer and sets the pointers, each drag event moves it and tests
 * its target, and a release before arrival sends it home. The tool is identified afresh from its
 * node at each event, while held_ ties the events of one press together. Two GameManager flags,
 * checkGrillPieces and matchStickCheck, decide which of two targets a raw piece or the match is
 * heading for.
 */
#include "game/cooking/Making_Drag.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cooking/HomeGlide.h"
#include "game/cooking/Making.h"
#include "game/cooking/StageCollider.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

namespace lg {

using namespace station;

namespace {

constexpr Vec3 kMatchTilt{0, 0, 60};

// The look is the first child of the coating, which is the first child of the piece. Null if
// either is missing.
Node* roastedLook(const Node& piece) {
    return firstChild(firstChild(&piece));
}

// The roasted look lies inside the coating and goes where it goes, so that the piece fades
// into its roasted look on the layer it lies on (above the onions spread over it).
void setCoatingLayer(const Node& piece, const std::string& layer) {
    // Both are set one by one, because setSortingLayer changes only the node's own sprite and not
    // its children.
    setSortingLayer(firstChild(&piece), layer);
    setSortingLayer(roastedLook(piece), layer);
}

} // namespace

void Making_Drag::describe(FieldList<Making_Drag>& f) {
    f.field("offset", &Making_Drag::offset);
    f.field("pos", &Making_Drag::pos);
}

Making_Drag::Tool Making_Drag::identify(const Node& node) {
    if (node.tag() == "BBQPieces") return Tool::RawPiece;
    const std::string& name = node.name();
    if (name == "sauce bottle") return Tool::SauceBottle;
    if (name == "blackpepper") return Tool::Pepper;
    if (name == "salt") return Tool::Salt;
    if (name == "stick") return Tool::Match;
    if (name == "net") return Tool::Net;
    if (name == "onionPlate") return Tool::OnionPlate;
    if (node.tag() == "GrillPcs") return Tool::RoastedPiece;
    return Tool::Unknown;
}

// For example, (-3, -2) is inside and (-0.35, -2) is not. The match box area starts further right,
// at x = -0.27, so no point lies in both.
bool Making_Drag::inWorkArea(Vec2 p) {
    return p.x > -6.21f && p.x < -0.35f && p.y > -4.06f && p.y < -0.63f;
}

bool Making_Drag::inMatchBoxArea(Vec2 p) {
    return p.x > -0.27f && p.x < 2.48f && p.y > -1.08f && p.y < 0.93f;
}

void Making_Drag::awake() {
    enableStageCollider(node());
}

// Home is kept in local coordinates, as the node stands now, so the item must be at rest when this
// runs. Without a station the tool can still be dragged, but tryArrive refuses every target and a
// release sends it home.
void Making_Drag::start() {
    pos = node().localPosition();
    Node* station = world().find("Making");
    makingScripting = station ? station->get<Making>() : nullptr;
}

void Making_Drag::onPointerDown() {
    held_ = true;
    // A glide still running from the last release would pull the tool home against the finger.
    homeGlide_.kill();
    // Keeps the tool at the distance from the finger at which it was grabbed, instead of jumping
    // its centre under it.
    offset = world().input().grabOffset(node().position());
    playPickUpSound(world());
    pickUp(identify(node()));
    ActionDownEvent.raise();
}

void Making_Drag::pickUp(Tool tool) {
    World& w = world();
    GameManager& game = GameManager::Instance();
    switch (tool) {
    case Tool::RawPiece:
        if (Node* hint = w.find("pointer"))
            if (auto* animator = hint->get<Animator>()) animator->restart();
        setSortingLayer(&node(), "dragLayer");
        // True while the pieces still go to the bowl; once piecesInBowl clears it, they go to the
        // grill and pointer5 marks the target.
        if (game.checkGrillPieces) {
            showPointer(w, "pointer");
        } else {
            setCoatingLayer(node(), "pointerLayer");
            hidePointer(w, "pointer4");
            showPointer(w, "pointer5");
        }
        break;
    case Tool::SauceBottle:
    case Tool::Pepper:
    case Tool::Salt:
    case Tool::Net:
        setSortingLayer(&node(), "dragLayer");
        break;
    case Tool::Match:
        setSortingLayer(&node(), "dragLayer");
        node().setLocalRotation(kMatchTilt);
        // While the flag is set the match is bound for the match box, so the grill's pointer stays
        // hidden.
        if (!game.matchStickCheck) showPointer(w, "pointer5");
        break;
    case Tool::OnionPlate:
        setSortingLayer(&node(), "bowlLayer");
        showPointer(w, "pointer5");
        break;
    case Tool::RoastedPiece:
        // Read before the layer is changed below, so that putBack can restore it. Other tools go
        // back to "Default" instead.
        if (Node* look = roastedLook(node()))
            if (const auto* sprite = look->get<SpriteRenderer>()) restingLayer_ = sprite->sortingLayer();
        setSortingLayer(roastedLook(node()), "finalDishLayer");
        showPointer(w, "pointer6");
        break;
    case Tool::Unknown:
        break;
    }
}

void Making_Drag::onPointerDrag() {
    // False once the tool has arrived, so the rest of that finger's movement no longer moves it.
    if (!held_) return;
    Vec2 target = world().input().followingGrab(offset);
    node().setPosition({target.x, target.y, 0});
    tryArrive(identify(node()));
    ActionMoveEvent.raise();
}

bool Making_Drag::tryArrive(Tool tool) {
    Vec2 at = node().position().xy();
    Making* making = makingScripting.get();
    if (!making) return false;
    int group = Making::grillGroup(GameManager::Instance().SelectionButton);
    switch (tool) {
    case Tool::RawPiece:
        return arriveRawPiece();
    case Tool::SauceBottle:
        if (!inWorkArea(at)) return false;
        // Handing over comes before the step handler, here and in the other cases: if a handler
        // attaches the controller of a next stage, this stage's collider must not be taken for
        // that stage's.
        handOver(true);
        making->sauceBottlePour(node());
        return true;
    case Tool::Pepper:
    case Tool::Salt: {
        if (!inWorkArea(at)) return false;
        handOver(true);
        bool isPepper = tool == Tool::Pepper;
        // Pepper uses sprite 1 and salt sprite 0.
        setSprite(&node(), spriteAt(making->SaltnPepper, isPepper ? 1 : 0));
        if (isPepper)
            making->pepper(node());
        else
            making->salt(node());
        return true;
    }
    case Tool::Match:
        return arriveMatch();
    case Tool::Net:
        if (group < 0 || !inWorkArea(at)) return false;
        handOver(group != 1); // the second grill's net lands without the hit particles
        setSortingLayer(&node(), "Default");
        making->netPlaced(node());
        return true;
    case Tool::OnionPlate:
        if (group < 0 || !inWorkArea(at)) return false;
        handOver(true);
        hidePointer(world(), "pointer5");
        making->onionSpread(node());
        return true;
    case Tool::RoastedPiece:
        return arriveRoastedPiece();
    case Tool::Unknown:
        return false;
    }
    return false;
}

bool Making_Drag::arriveRawPiece() {
    if (!inWorkArea(node().position().xy())) return false;
    // Only tryArrive calls this, after checking that the station exists; arriveMatch and
    // arriveRoastedPiece rely on the same check.
    Making& making = *makingScripting.get();
    World& w = world();
    if (GameManager::Instance().checkGrillPieces) {
        handOver(true);
        hidePointer(w, "pointer");
        node().setParent(w.find("bowl"), true);
        making.plateOut(node());
        return true;
    }
    Node* grill = making.dishGrill();
    // Checked before handOver, so that without a grill the piece stays in the hand and can still
    // be put back.
    if (!grill) return false;
    handOver(true);
    hidePointer(w, "pointer");
    hidePointer(w, "pointer5");
    hidePointer(w, "pointer4");
    // The new child is what watchPiecesOnGrill counts.
    node().setParent(grill, true);
    making.BBQPiecesOnGrill(node());
    return true;
}

// The match arrives twice, first at the match box and then at the grill. The first arrival clears
// the flag and removes this controller, so the second needs a newly attached one.
bool Making_Drag::arriveMatch() {
    GameManager& game = GameManager::Instance();
    Vec2 at = node().position().xy();
    if (game.matchStickCheck) {
        if (!inMatchBoxArea(at)) return false;
        handOver(true);
        game.matchStickCheck = false;
        makingScripting->matchStick(node());
        return true;
    }
    if (!inWorkArea(at)) return false;
    handOver(true);
    hidePointer(world(), "pointer5");
    game.matchStickCheck = false;
    makingScripting->grillFire(node());
    return true;
}

bool Making_Drag::arriveRoastedPiece() {
    Node* plate = world().find("onionPlate");
    const SpriteRenderer* sprite = node().get<SpriteRenderer>();
    // The plate's centre must lie within the piece's sprite bounds; touching the rim of the plate
    // is not enough.
    if (!plate || !sprite || !sprite->worldBounds().contains(plate->position().xy())) return false;
    handOver(true);
    node().setParent(plate, true);
    hidePointer(world(), "pointer6");
    makingScripting->childOnionPlate(node());
    return true;
}

// Clearing held_ makes the later drag and up events of this press do nothing, so an arrived tool
// is not sent home by the release.
void Making_Drag::handOver(bool hitParticles) {
    held_ = false;
    remove();
    removeStageCollider(node());
    if (!hitParticles) return;
    for (const char* hit : {"hit1", "hit2", "hit3", "hit4"})
        playParticles(world(), hit);
}

void Making_Drag::onPointerUp() {
    if (!held_) return;
    held_ = false;
    putBack(identify(node()));
    ActionUpEvent.raise();
}

void Making_Drag::putBack(Tool tool) {
    World& w = world();
    GameManager& game = GameManager::Instance();
    // An unidentified node stays where it was let go.
    if (tool == Tool::Unknown) return;
    switch (tool) {
    case Tool::RawPiece:
        setSortingLayer(&node(), "Default");
        break;
    case Tool::RoastedPiece:
        setSortingLayer(roastedLook(node()), restingLayer_);
        break;
    default:
        setSortingLayer(&node(), "Default");
        break;
    }
    // Kept in a member so that the next press can stop it.
    homeGlide_ = glideHome(node(), pos);
    switch (tool) {
    case Tool::RawPiece:
        if (game.checkGrillPieces) {
            showPointer(w, "pointer");
        } else {
            setCoatingLayer(node(), "Default");
            showPointer(w, "pointer4");
            hidePointer(w, "pointer5");
        }
        break;
    case Tool::Match:
        hidePointer(w, "pointer5");
        // A match that has not yet been to the match box goes back to zero rotation; afterwards it
        // keeps the 60 degree tilt.
        node().setLocalRotation(game.matchStickCheck ? Vec3{} : kMatchTilt);
        break;
    case Tool::OnionPlate:
        hidePointer(w, "pointer5");
        break;
    case Tool::RoastedPiece:
        hidePointer(w, "pointer6");
        break;
    default:
        break;
    }
}

} // namespace lg
