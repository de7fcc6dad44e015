#include "game/autoplay/SelectionPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "game/autoplay/Finger.h"
#include "game/autoplay/Taps.h"

#include <algorithm>
#include <cmath>

namespace lg {

namespace {

constexpr int kDishes = 6;
// How far one swipe goes, in world units.
constexpr float kLongestSwipe = 5.5f;
constexpr float kSettled = 0.01f;

float snapValue(int dish) {
    return float(dish - 1) / float(kDishes - 1);
}

// How far apart the dishes stand in the list: wider on a wide screen.
float dishSpacing(const Node& dishes) {
    if (dishes.childCount() < 2) return 0;
    return dishes.child(1)->position().x - dishes.child(0)->position().x;
}

} // namespace

std::string SelectionPlayer::stageText() const {
    return stage_ + " (dish " + std::to_string(dish_) + ")";
}

bool SelectionPlayer::planNext(World& world, Finger& finger) {
    if (taps::tapIfPressable(world, finger, "watchVideo")) {
        stage_ = "the video offer";
        return true;
    }
    if (world.find("noInternetPanel")) return false; // the notice hides itself
    Node* bar = world.find("dishScroll");
    Node* list = world.find("dishList");
    Node* dishes = world.find("dishes");
    if (!bar || !list || !dishes || dish_ < 1 || dish_ > kDishes) return false;
    if (const ScrollView* view = list->get<ScrollView>(); view && view->isScrolling()) return false;
    float value = bar->get<ScrollBar>()->value();
    if (std::abs(value - snapValue(dish_)) > kSettled) return swipeTowardsDish(world, finger, value);
    Node* dish = dishes->child(static_cast<std::size_t>(dish_ - 1));
    return dish && pressDish(world, finger, *dish);
}

bool SelectionPlayer::swipeTowardsDish(World& world, Finger& finger, float value) {
    stage_ = "swiping the carousel";
    Vec2 middle = world.find("dishList")->position().xy();
    // The list follows the finger: moving it left brings later dishes in.
    float dishesAway = (snapValue(dish_) - value) * float(kDishes - 1);
    float distance =
        std::clamp(-dishesAway * dishSpacing(*world.find("dishes")), -kLongestSwipe, kLongestSwipe);
    Vec2 from = middle + Vec2{-distance / 2, 0};
    finger.drag(from, from + Vec2{distance, 0}, 0.5f);
    return true;
}

bool SelectionPlayer::pressDish(World& world, Finger& finger, Node& dish) {
    // A locked dish carries its lock icon; pressing it offers the video that unlocks it.
    if (dish.childCount() > 0) {
        Node* lock = dish.child(0);
        if (!lock->activeInHierarchy() || lock->destroyPending()) return false;
        stage_ = "unlocking the dish";
        finger.tap(lock->position().xy());
        return true;
    }
    stage_ = "pressing the dish";
    return taps::tapIfPressable(world, finger, dish.name());
}

} // namespace lg
