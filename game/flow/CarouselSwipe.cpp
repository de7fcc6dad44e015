#include "game/flow/CarouselSwipe.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>

namespace lg::carousel {

namespace {

constexpr int kDishes = 6;
// How far one swipe goes, in world units.
constexpr float kLongestSwipe = 5.5f;

// How far apart the dishes stand in the list: wider on a wide screen.
float dishSpacing(const Node& dishes) {
    if (dishes.childCount() < 2) return 0;
    return dishes.child(1)->position().x - dishes.child(0)->position().x;
}

} // namespace

std::optional<float> dishesFromMiddle(World& world, int dish) {
    Node* bar = world.find("dishScroll");
    const ScrollBar* scroll = bar ? bar->get<ScrollBar>() : nullptr;
    if (!scroll || dish < 1 || dish > kDishes) return std::nullopt;
    return float(dish - 1) - scroll->value() * float(kDishes - 1);
}

std::optional<Swipe> swipeTowards(World& world, int dish) {
    const std::optional<float> away = dishesFromMiddle(world, dish);
    Node* list = world.find("dishList");
    Node* dishes = world.find("dishes");
    if (!away || !list || !dishes) return std::nullopt;
    // The list follows the finger: moving it left brings later dishes in.
    const float distance = std::clamp(-*away * dishSpacing(*dishes), -kLongestSwipe, kLongestSwipe);
    const Vec2 from = list->position().xy() + Vec2{-distance / 2, 0};
    return Swipe{from, from + Vec2{distance, 0}};
}

} // namespace lg::carousel
