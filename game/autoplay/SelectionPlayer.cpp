/*
 * Brings one dish to the middle of the carousel and presses it, unlocking it on the way.
 * planNext() reads the scene afresh each time, and the first case that applies decides. stage_
 * never steers it, but its text reaches the Autoplayer, where a new one counts as progress.
 */
#include "game/autoplay/SelectionPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/ui/ScrollView.h"
#include "game/autoplay/Taps.h"
#include "game/flow/CarouselSwipe.h"

#include <cmath>

namespace lg {

namespace {

// In dishes: a twentieth of the way to the next.
constexpr float kSettled = 0.05f;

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
    Node* list = world.find("dishList");
    Node* dishes = world.find("dishes");
    const std::optional<float> away = carousel::dishesFromMiddle(world, dish_);
    if (!away || !list || !dishes) return false;
    // The distance still changes while the list scrolls, so neither a swipe nor a press is planned
    // until it rests.
    if (const ScrollView* view = list->get<ScrollView>(); view && view->isScrolling()) return false;
    // Either side counts: -0.3 swipes again, 0.04 goes on to the press.
    if (std::abs(*away) > kSettled) return swipeTowardsDish(world, finger);
    // Dishes are numbered from 1, children from 0.
    Node* dish = dishes->child(static_cast<std::size_t>(dish_ - 1));
    return dish && pressDish(world, finger, *dish);
}

bool SelectionPlayer::swipeTowardsDish(World& world, Finger& finger) {
    stage_ = "swiping the carousel";
    const std::optional<carousel::Swipe> swipe = carousel::swipeTowards(world, dish_);
    if (!swipe) return false;
    finger.drag(swipe->from, swipe->to, 0.5f);
    return true;
}

bool SelectionPlayer::pressDish(World& world, Finger& finger, Node& dish) {
    // A locked dish carries its lock icon; pressing it offers the video that unlocks it.
    if (dish.childCount() > 0) {
        Node* lock = dish.child(0);
        // A lock that is hidden or on its way out is waited for: the dish is pressed only once it
        // has no child left.
        if (!lock->activeInHierarchy() || lock->destroyPending()) return false;
        stage_ = "unlocking the dish";
        finger.tap(lock->position().xy());
        return true;
    }
    stage_ = "pressing the dish";
    return taps::tapIfPressable(world, finger, dish.name());
}

} // namespace lg
