#include "game/autoplay/StubbornChild.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/input/HitTest.h"
#include "engine/render/Camera.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making_Drag.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lg {

namespace {

// Things on the station a child reaches for, wanted or not. The home button and the settings
// gear are left alone: they leave the station or cover it, which is not a mistake at a stage.
constexpr std::array<const char*, 13> kStationItems{
    "sauce bottle", "blackpepper", "salt",   "stick",   "net",    "onionPlate", "saucecover",
    "matchbox",     "bowl",        "cheese", "crusher", "piece1", "piece2"};

// A drop this far from the right place (along the whole way there) does not reach the target:
// the targets are areas of at most about 3.7 units from the point the player aims at.
constexpr float kWellAway = 4.2f;
constexpr int kTries = 16;
constexpr int kPathSamples = 24;

// A press there would open the settings or leave the station: not a mistake at a stage.
bool offLimits(World& world, Vec2 at) {
    const Node* hit = HitTest::topmostAt(world, at).node;
    return hit && (hit->name() == "home button" || hit->name() == "settingsGear");
}

bool carriesDragController(const Node& node) {
    return node.get<Making_Drag>() || node.get<BBQDrag>() || node.get<CheeseDrag>();
}

bool usable(const Node& node) {
    return node.activeInHierarchy() && !node.destroyPending();
}

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The straight way from `from` to `to` keeps well away from `target` all along.
bool staysAway(Vec2 from, Vec2 to, Vec2 target) {
    for (int i = 0; i <= kPathSamples; ++i) {
        Vec2 p = from + (to - from) * (float(i) / kPathSamples);
        if (length(p - target) < kWellAway) return false;
    }
    return true;
}

} // namespace

std::vector<StubbornChild::Mistake> StubbornChild::mistakesFor(station::Gesture gesture) {
    switch (gesture) {
    case station::Gesture::Tap:
    case station::Gesture::Press:
        return {Mistake::TapBeside, Mistake::WrongItem, Mistake::FastTaps};
    case station::Gesture::Drag:
        return {Mistake::DropBeside, Mistake::LetGoMidway, Mistake::WrongItem, Mistake::FastTaps,
                Mistake::IntoCorner};
    case station::Gesture::Rub:
    case station::Gesture::Grate:
        return {Mistake::IntoCorner, Mistake::LetGoMidway, Mistake::FastTaps, Mistake::WrongItem};
    case station::Gesture::None:
        return {};
    }
    return {};
}

bool StubbornChild::mistake(World& world, Finger& finger, const StationMove& move) {
    if (&move.stage != stage_) {
        stage_ = &move.stage;
        pending_ = mistakesFor(move.stage.gesture);
        for (std::size_t i = pending_.size(); i > 1; --i)
            std::swap(pending_[i - 1], pending_[static_cast<std::size_t>(random_.range(0, int(i) - 1))]);
    }
    while (!pending_.empty()) {
        Mistake next = pending_.back();
        pending_.pop_back();
        if (make(next, world, finger, move)) return true;
    }
    return false;
}

bool StubbornChild::make(Mistake mistake, World& world, Finger& finger, const StationMove& move) {
    switch (mistake) {
    case Mistake::DropBeside:
        return dropBeside(world, finger, move);
    case Mistake::LetGoMidway:
        if (move.stage.gesture == station::Gesture::Drag) {
            finger.drag(move.press, move.press + (move.target - move.press) * random_.range(0.2f, 0.5f),
                        0.4f);
        } else {
            NodeHandle node(move.node);
            finger.rub(move.press, {0.2f, 0.1f}, 2.5f, random_.range(0.2f, 0.6f), [node] { return !node; });
        }
        return true;
    case Mistake::WrongItem:
        return wrongItem(world, finger, move);
    case Mistake::FastTaps:
        finger.burst(move.press, random_.range(4, 12));
        return true;
    case Mistake::IntoCorner:
        scrubIntoCorner(world, finger, move);
        return true;
    case Mistake::TapBeside: {
        float angle = random_.range(0.0f, 6.2831853f);
        float away = random_.range(0.8f, 1.6f);
        const Vec2 at = move.press + Vec2{std::cos(angle), std::sin(angle)} * away;
        if (offLimits(world, at)) return false;
        finger.tap(at);
        return true;
    }
    }
    return false;
}

Vec2 StubbornChild::randomPointOnScreen(World& world) {
    const Rect view = world.camera().visibleRect();
    return {random_.range(view.minX, view.maxX), random_.range(view.minY, view.maxY)};
}

bool StubbornChild::dropBeside(World& world, Finger& finger, const StationMove& move) {
    for (int i = 0; i < kTries; ++i) {
        Vec2 to = randomPointOnScreen(world);
        if (!staysAway(move.press, to, move.target)) continue;
        finger.drag(move.press, to, random_.range(0.2f, 0.9f));
        return true;
    }
    return false;
}

Node* StubbornChild::randomStationItem(World& world, const Node* besides) {
    std::vector<Node*> items;
    for (const char* name : kStationItems)
        if (Node* node = world.find(name);
            node && node != besides && usable(*node) && !carriesDragController(*node))
            items.push_back(node);
    if (items.empty()) return nullptr;
    return items[static_cast<std::size_t>(random_.range(0, int(items.size()) - 1))];
}

bool StubbornChild::wrongItem(World& world, Finger& finger, const StationMove& move) {
    Node* item = randomStationItem(world, move.node);
    if (!item) return false;
    Vec2 at = item->position().xy();
    if (offLimits(world, at)) return false;
    if (random_.range(0, 1) == 0)
        finger.tap(at);
    else
        finger.drag(at, move.target, 0.6f);
    return true;
}

void StubbornChild::scrubIntoCorner(World& world, Finger& finger, const StationMove& move) {
    cornerX_ = random_.range(0, 1) * 2 - 1;
    cornerY_ = random_.range(0, 1) * 2 - 1;
    switch (move.stage.gesture) {
    case station::Gesture::Rub:
        return scrubBothIntoOneCorner(world, finger, move);
    case station::Gesture::Grate:
        // The cheese runs on a rail: up or down past its end, and let go there.
        finger.scrub(move.press, move.press + Vec2{0, 3.0f * float(cornerY_)}, {0, 0.2f}, 2.5f, 1.0f, {});
        return;
    case station::Gesture::None:
    case station::Gesture::Drag:
    case station::Gesture::Tap:
    case station::Gesture::Press: {
        const Rect view = world.camera().visibleRect();
        constexpr float kInset = 0.05f;
        Vec2 corner{cornerX_ < 0 ? view.minX + kInset : view.maxX - kInset,
                    cornerY_ < 0 ? view.minY + kInset : view.maxY - kInset};
        if (staysAway(move.press, corner, move.target))
            finger.drag(move.press, corner, 0.5f);
        else if (!offLimits(world, corner))
            finger.burst(corner, 3);
        return;
    }
    }
}

// The lower piece is scrubbed into a corner and let go unfinished; then the upper one is
// scrubbed with big strokes into the same corner until it is done.
void StubbornChild::scrubBothIntoOneCorner(World& world, Finger& finger, const StationMove& move) {
    std::vector<Node*> pieces;
    world.forEachNode([&](Node& node) {
        if (usable(node) && node.get<BBQDrag>()) pieces.push_back(&node);
    });
    const Vec2 towards{0.8f * float(cornerX_), 0.5f * float(cornerY_)};
    finger.scrub(move.press, move.press + towards * 2.0f, towards * 0.1f, 2.5f, 0.8f, {});
    if (pieces.size() < 2) return;
    Node* upper = pieces.back();
    if (upper == move.node) upper = pieces.front();
    NodeHandle handle(upper);
    Vec2 press = upper->position().xy();
    finger.scrub(press, press + towards * 1.2f, towards * 0.9f, 2.5f, 8.0f,
                 [handle] { return !handle || !handle->get<BBQDrag>(); });
}

bool StubbornChild::fidget(World& world, Finger& finger) {
    if (world.time() < nextFidgetAt_) return false;
    nextFidgetAt_ = world.time() + random_.range(0.6f, 2.0f);
    Node* item = randomStationItem(world, nullptr);
    if (!item || offLimits(world, item->position().xy())) return false;
    if (random_.range(0, 1) == 0)
        finger.tap(item->position().xy());
    else
        finger.burst(item->position().xy(), random_.range(3, 8));
    return true;
}

} // namespace lg
