#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace lg {

class World;

// The swipes of the dish carousel that bring a dish to the middle, as a finger makes them
// (the built-in player's, a switch's).
namespace carousel {

struct Swipe {
    Vec2 from, to; // world units
};

// How far dish 1 to 6 stands from the middle, in dishes (negative: to the left); empty while
// the selection's carousel is not there.
std::optional<float> dishesFromMiddle(World& world, int dish);
// The swipe towards the dish, at most one long swipe; empty without the carousel.
std::optional<Swipe> swipeTowards(World& world, int dish);

} // namespace carousel
} // namespace lg
