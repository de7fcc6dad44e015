/*
 * Works out which item the station waits for and samples a path for it in world points. Items are
 * tried in a fixed order and the first with a usable route wins. Grating gets a path along its
 * rail, while other tools get a curve to the end point their stage names; an item without a stage
 * or an end point yields an empty route.
 */
#include "game/cooking/HintRoute.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationStages.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <optional>

namespace lg {

namespace {

constexpr int kArcPoints = 16;

// A carried item goes up a little on its way, as a hand lifts it.
std::vector<Vec2> arc(Vec2 from, Vec2 to) {
    // Over a distance of 5 the lift is 0.3 + 1.0 = 1.3, and it stops growing at 1.8. The control
    // point sits that far above the midpoint, so the curve itself rises only half as much there.
    float lift = 0.3f + std::min(1.5f, 0.2f * (to - from).length());
    Vec2 control = (from + to) * 0.5f + Vec2{0, lift};
    std::vector<Vec2> way;
    for (int i = 0; i <= kArcPoints; ++i) {
        float t = float(i) / kArcPoints;
        way.push_back(from * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + to * (t * t));
    }
    return way;
}

// Grating is up and down along the crusher, twice.
std::vector<Vec2> rail(Vec2 from) {
    Vec2 top{from.x, CheeseDrag::kMaxY}, bottom{from.x, CheeseDrag::kMinY};
    return {from, top, bottom, top, bottom, from};
}

bool waits(const Node& node) {
    return node.activeInHierarchy() && !node.destroyPending() &&
           (node.get<Making_Drag>() || node.get<CheeseDrag>());
}

} // namespace

HintRoute routeOf(World& world, const Making& station, Node& item) {
    if (!waits(item)) return {};
    Vec2 from = item.position().xy();
    // Grating is settled first; past this line, waits guarantees a Making_Drag, which the id
    // lookup below relies on.
    if (const auto* grating = item.get<CheeseDrag>()) return {&item, grating->id(), rail(from)};
    const station::Stage* stage = station::dragStageOf(item, station.round());
    if (!stage) return {};
    if (std::optional<Vec2> target = stage->hintEnd(world, station, item))
        return {&item, item.get<Making_Drag>()->id(), arc(from, *target)};
    return {};
}

HintRoute waitingRoute(World& world, const Making& station) {
    auto routeOfHandle = [&](const NodeHandle& handle) {
        Node* item = handle.get();
        return item ? routeOf(world, station, *item) : HintRoute{};
    };
    for (const auto* items : {&station.drumSticks, &station.objects})
        for (const NodeHandle& item : *items)
            if (HintRoute route = routeOfHandle(item); route.item) return route;
    for (const NodeHandle& grill : station.grills)
        if (Node* net = grill ? grill->findChild("net") : nullptr)
            if (HintRoute route = routeOf(world, station, *net); route.item) return route;
    return {};
}

} // namespace lg
