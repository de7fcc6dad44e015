#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Way.h"

#include <vector>

namespace lg {

class Making;
class Node;
class World;

// What the station waits for the child to move now, and the way it should go: from the item
// to the place where its stage hands it over. Read from the station's state only.
struct HintRoute {
    Node* item = nullptr;
    // The stage's controller on the item: a new one is a new stage, even on the same item.
    ComponentId controller = 0;
    // World points from the item's pivot to its target.
    std::vector<Vec2> way;

    bool operator==(const HintRoute& other) const {
        return item == other.item && controller == other.controller;
    }
};

// The first of the station's items (the pieces, then the utensils by slot, then the nets)
// that carries a tool or grating controller and has somewhere to go; an empty route (no item)
// while the station waits for nothing to be moved.
[[nodiscard]] HintRoute waitingRoute(World& world, const Making& station);
// The route of that item; empty when it does not wait to be moved.
[[nodiscard]] HintRoute routeOf(World& world, const Making& station, Node& item);

} // namespace lg
