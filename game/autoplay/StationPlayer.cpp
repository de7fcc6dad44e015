#include "game/autoplay/StationPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/input/HitTest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making_Drag.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <array>

namespace lg {

namespace {

// Where each tool is taken: well inside its target area.
constexpr Vec2 kBowlTarget{-3.2f, -2.3f};
constexpr Vec2 kWorkAreaTarget{-3.1f, -2.0f};
constexpr Vec2 kMatchBoxTarget{1.1f, -0.1f};

constexpr float kDragSeconds = 0.7f;
constexpr float kCheeseRailMiddle = 1.71f;

const std::array<const char*, 21> kStageTexts{
    "the station sets itself up",
    "drag the raw pieces into the bowl",
    "the bowl fills: the sauce comes in",
    "tap the sauce cover",
    "drag the sauce bottle to the bowl",
    "drag the pepper shaker to the bowl",
    "drag the salt shaker to the bowl",
    "grate the cheese",
    "rub the pieces in the bowl",
    "the grill and the match come in",
    "strike the match on the box",
    "drag the burning match to the grill",
    "drag the net onto the grill",
    "drag the pieces onto the grill",
    "the onion plate comes in",
    "drag the onion plate over the grill",
    "grate the cheese again",
    "the pieces roast",
    "drag the roasted pieces onto the plate",
    "the plate is ready: the next button comes in",
    "press and release the next button",
};

// The first active node in tree order that carries a live component of type T.
template <class T> Node* firstNodeWith(World& world) {
    return world.findFirst([](const Node& node) { return node.get<T>() != nullptr; });
}

int dragStage(Making_Drag::Tool tool, const GameManager& game) {
    switch (tool) {
    case Making_Drag::Tool::RawPiece:
        return game.checkGrillPieces ? 2 : 14;
    case Making_Drag::Tool::SauceBottle:
        return 5;
    case Making_Drag::Tool::Pepper:
        return 6;
    case Making_Drag::Tool::Salt:
        return 7;
    case Making_Drag::Tool::Match:
        return game.matchStickCheck ? 11 : 12;
    case Making_Drag::Tool::Net:
        return 13;
    case Making_Drag::Tool::OnionPlate:
        return 16;
    case Making_Drag::Tool::RoastedPiece:
        return 19;
    case Making_Drag::Tool::Unknown:
        return 0;
    }
    return 0;
}

Vec2 dragTarget(World& world, Making_Drag::Tool tool, const GameManager& game) {
    switch (tool) {
    case Making_Drag::Tool::RawPiece:
        return game.checkGrillPieces ? kBowlTarget : kWorkAreaTarget;
    case Making_Drag::Tool::Match:
        return game.matchStickCheck ? kMatchBoxTarget : kWorkAreaTarget;
    case Making_Drag::Tool::RoastedPiece:
        if (Node* plate = world.find("onionPlate")) return plate->position().xy();
        return kWorkAreaTarget;
    default:
        return kWorkAreaTarget;
    }
}

} // namespace

std::string StationPlayer::stageText() const {
    // With nothing to do, the player waits for what follows its last stage.
    int stage = std::clamp(waiting_ ? stage_ + 1 : stage_, 1, static_cast<int>(kStageTexts.size()));
    return "stage " + std::to_string(stage) + " (" + kStageTexts[static_cast<std::size_t>(stage - 1)] + ")";
}

void StationPlayer::actedOn(int stage) {
    if (stage > 0) stage_ = stage;
}

bool StationPlayer::planNext(World& world, Finger& finger) {
    if (nextPressed_) {
        // The finger has lifted off the next button: the station hands off now.
        nextReleased_ = true;
        return false;
    }
    bool acting = tapNextButton(world, finger) || tapCover(world, finger) || dragTool(world, finger) ||
                  rubPiece(world, finger) || grateCheese(world, finger);
    waiting_ = !acting;
    // A stubborn child does not wait quietly while the station goes on by itself.
    if (waiting_ && stubborn_) return stubborn_->fidget(world, finger);
    return acting;
}

bool StationPlayer::mistakeFirst(World& world, Finger& finger, const StationMove& move) {
    return stubborn_ && stubborn_->mistake(world, finger, move);
}

bool StationPlayer::tapNextButton(World& world, Finger& finger) {
    Node* next = world.find("next button");
    Button* button = next ? next->get<Button>() : nullptr;
    if (!button || !button->pressable()) return false;
    actedOn(21);
    const Vec2 at = next->position().xy();
    if (mistakeFirst(world, finger, {StationMove::Kind::Tap, 21, next, at, at})) return true;
    finger.tap(at);
    nextPressed_ = true;
    return true;
}

bool StationPlayer::tapCover(World& world, Finger& finger) {
    Node* cover = world.find("saucecover");
    Button* button = cover ? cover->get<Button>() : nullptr;
    if (!button || !button->pressable()) return false;
    actedOn(4);
    const Vec2 at = cover->position().xy();
    if (mistakeFirst(world, finger, {StationMove::Kind::Tap, 4, cover, at, at})) return true;
    finger.tap(at);
    return true;
}

bool StationPlayer::dragTool(World& world, Finger& finger) {
    Node* tool = firstNodeWith<Making_Drag>(world);
    if (!tool) return false;
    // A tool still sliding in (or gliding home) is waited for: a press where it was may land
    // on whatever it passes under.
    const Vec2 at = tool->position().xy();
    const bool still = tool == lastTool_ && at.x == lastToolAt_.x && at.y == lastToolAt_.y;
    lastTool_ = tool;
    lastToolAt_ = at;
    if (!still) return true;
    const GameManager& game = GameManager::Instance();
    Making_Drag::Tool kind = Making_Drag::identify(*tool);
    const int stage = dragStage(kind, game);
    actedOn(stage);
    // The tool follows the finger with the offset of the press, so aim the press point.
    Vec2 press = HitTest::pressPointOn(world, *tool);
    Vec2 target = dragTarget(world, kind, game) + (press - tool->position().xy());
    if (mistakeFirst(world, finger, {StationMove::Kind::Drag, stage, tool, press, target})) return true;
    finger.drag(press, target, kDragSeconds);
    return true;
}

bool StationPlayer::rubPiece(World& world, Finger& finger) {
    Node* piece = firstNodeWith<BBQDrag>(world);
    if (!piece) return false;
    actedOn(9);
    const Vec2 press = HitTest::pressPointOn(world, *piece);
    if (mistakeFirst(world, finger, {StationMove::Kind::Rub, 9, piece, press, press})) return true;
    NodeHandle handle(piece);
    finger.rub(press, {0.3f, 0.12f}, 2.5f, 4, [handle] { return !handle || !handle->get<BBQDrag>(); });
    return true;
}

bool StationPlayer::grateCheese(World& world, Finger& finger) {
    Node* cheese = firstNodeWith<CheeseDrag>(world);
    if (!cheese) return false;
    const int stage = GameManager::Instance().grillCheese ? 8 : 17;
    actedOn(stage);
    // Pressed where it is (a child may have pushed it to an end of its rail), rubbed about
    // the rail's middle.
    const Vec2 press = HitTest::pressPointOn(world, *cheese);
    if (mistakeFirst(world, finger, {StationMove::Kind::Grate, stage, cheese, press, press})) return true;
    NodeHandle handle(cheese);
    finger.scrub(press, {press.x, kCheeseRailMiddle}, {0, 0.45f}, 2, 6,
                 [handle] { return !handle || !handle->get<CheeseDrag>(); });
    return true;
}

} // namespace lg
