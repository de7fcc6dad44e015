#include "game/cooking/HintRoute.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <optional>
#include <string>

namespace lg {

namespace {

// Bottle and shakers are shown to the air above the bowl, where they pour.
constexpr Vec2 kAboveTheBowl{1.0f, 1.5f};
constexpr int kArcPoints = 16;

std::optional<Vec2> positionOf(const Node* node) {
    if (!node) return std::nullopt;
    return node->position().xy();
}

// Where the dish's food lies on its grill: between the two grill places of the pieces.
std::optional<Vec2> grillMiddle(World& world) {
    std::optional<Vec2> first = positionOf(world.find("piece1b"));
    std::optional<Vec2> second = positionOf(world.find("piece2b"));
    if (!first || !second) return std::nullopt;
    return (*first + *second) * 0.5f;
}

std::optional<Vec2> targetOf(World& world, const Making& making, const Node& item) {
    const GameManager& game = GameManager::Instance();
    switch (Making_Drag::identify(item)) {
    case Making_Drag::Tool::RawPiece:
        return positionOf(world.find(item.name() + (game.checkGrillPieces ? "a" : "b")));
    case Making_Drag::Tool::SauceBottle:
    case Making_Drag::Tool::Pepper:
    case Making_Drag::Tool::Salt:
        if (std::optional<Vec2> bowl = positionOf(making.slot(Making::kBowl))) return *bowl + kAboveTheBowl;
        return std::nullopt;
    case Making_Drag::Tool::Match:
        if (game.matchStickCheck) return positionOf(making.slot(Making::kMatchBox));
        return grillMiddle(world);
    case Making_Drag::Tool::Net:
    case Making_Drag::Tool::OnionPlate:
        return grillMiddle(world);
    case Making_Drag::Tool::RoastedPiece:
        return positionOf(world.find("onionPlate"));
    case Making_Drag::Tool::Unknown:
        return std::nullopt;
    }
    return std::nullopt;
}

// A carried item goes up a little on its way, as a hand lifts it.
std::vector<Vec2> arc(Vec2 from, Vec2 to) {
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
    if (const auto* grating = item.get<CheeseDrag>()) return {&item, grating->id(), rail(from)};
    if (std::optional<Vec2> target = targetOf(world, station, item))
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
