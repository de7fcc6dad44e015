#include "game/autoplay/StationPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/input/HitTest.h"
#include "engine/ui/Button.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationStages.h"
#include "game/flow/GameManager.h"

#include <algorithm>

namespace lg {

namespace {

constexpr float kDragSeconds = 0.7f;
constexpr float kCheeseRailMiddle = 1.71f;

// The first active node in tree order that carries a live component of type T.
template <class T> Node* firstNodeWith(World& world) {
    return world.findFirst([](const Node& node) { return node.get<T>() != nullptr; });
}

} // namespace

std::string StationPlayer::stageText() const {
    // With nothing to do, the player waits for what follows its last stage.
    int stage = std::clamp(waiting_ ? stage_ + 1 : stage_, 1, static_cast<int>(station::stages().size()));
    return "stage " + std::to_string(stage) + " (" + station::stageNumbered(stage)->childDoes + ")";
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
    const station::Stage& stage = *station::stageNumbered(21);
    Node* next = world.find(stage.item);
    Button* button = next ? next->get<Button>() : nullptr;
    if (!button || !button->pressable()) return false;
    actedOn(stage.number);
    const Vec2 at = next->position().xy();
    if (mistakeFirst(world, finger, {stage, next, at, at})) return true;
    finger.tap(at);
    nextPressed_ = true;
    return true;
}

bool StationPlayer::tapCover(World& world, Finger& finger) {
    const station::Stage& stage = *station::stageNumbered(4);
    Node* cover = world.find(stage.item);
    Button* button = cover ? cover->get<Button>() : nullptr;
    if (!button || !button->pressable()) return false;
    actedOn(stage.number);
    const Vec2 at = cover->position().xy();
    if (mistakeFirst(world, finger, {stage, cover, at, at})) return true;
    finger.tap(at);
    return true;
}

bool StationPlayer::dragTool(World& world, Finger& finger) {
    Node* tool = firstNodeWith<Making_Drag>(world);
    if (!tool) return false;
    // A tool still sliding in is waited for: a press where it was may land
    // on whatever it passes under.
    const Vec2 at = tool->position().xy();
    const bool still = tool == lastTool_ && at.x == lastToolAt_.x && at.y == lastToolAt_.y;
    lastTool_ = tool;
    lastToolAt_ = at;
    if (!still) return true;
    // A tool the station does not know never arrives: it is not worth a gesture.
    const station::Stage* stage = station::dragStageOf(*tool, GameManager::Instance(world));
    if (!stage) return false;
    actedOn(stage->number);
    // The tool follows the finger with the offset of the press, so aim the press point.
    Vec2 press = HitTest::pressPointOn(world, *tool);
    Vec2 target = stage->aim(world) + (press - tool->position().xy());
    if (mistakeFirst(world, finger, {*stage, tool, press, target})) return true;
    finger.drag(press, target, kDragSeconds);
    return true;
}

bool StationPlayer::rubPiece(World& world, Finger& finger) {
    Node* piece = firstNodeWith<BBQDrag>(world);
    if (!piece) return false;
    const station::Stage& stage = *station::stageNumbered(9);
    actedOn(stage.number);
    const Vec2 press = HitTest::pressPointOn(world, *piece);
    if (mistakeFirst(world, finger, {stage, piece, press, press})) return true;
    NodeHandle handle(piece);
    finger.rub(press, {0.3f, 0.12f}, 2.5f, 4, [handle] { return !handle || !handle->get<BBQDrag>(); });
    return true;
}

bool StationPlayer::grateCheese(World& world, Finger& finger) {
    Node* cheese = firstNodeWith<CheeseDrag>(world);
    if (!cheese) return false;
    const station::Stage& stage = station::gratingStage(GameManager::Instance(world));
    actedOn(stage.number);
    // Pressed where it is (a child may have pushed it to an end of its rail), rubbed about
    // the rail's middle.
    const Vec2 press = HitTest::pressPointOn(world, *cheese);
    if (mistakeFirst(world, finger, {stage, cheese, press, press})) return true;
    NodeHandle handle(cheese);
    finger.scrub(press, {press.x, kCheeseRailMiddle}, {0, 0.45f}, 2, 6,
                 [handle] { return !handle || !handle->get<CheeseDrag>(); });
    return true;
}

} // namespace lg
