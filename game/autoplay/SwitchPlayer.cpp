/*
 * Turns the target highlighted by the scene's SwitchControl into presses of one scripted key. Each
 * planNext call first carries on a press or hold already begun, then waits out the control's own
 * action, and only then judges the highlight. The rule for the current scene accepts or refuses
 * the target, and an accepted one is recorded before the key goes down. Those records are what
 * later calls judge by, so the rules and the recording must agree on the order of steps.
 */
#include "game/autoplay/SwitchPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/access/SwitchControl.h"
#include "game/autoplay/AdCloser.h"
#include "game/autoplay/DecorPlayer.h"
#include "game/flow/CarouselSwipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace lg {

namespace {

constexpr std::array<std::string_view, 3> kMenuButtons{"privacyOk", "exitNo", "play"};
constexpr std::array<std::string_view, 2> kStationButtons{"saucecover", "next button"};

SwitchControl* controlOf(World& world) {
    Node* node = world.find("SwitchControl");
    return node ? node->get<SwitchControl>() : nullptr;
}

template <std::size_t N> bool among(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool adUp(World& world) {
    return world.find("HouseAdScreen") != nullptr;
}

std::string nameOf(const SwitchTarget& target) {
    const Node* node = target.node.get();
    return node ? node->name() : std::string();
}

} // namespace

std::string SwitchPlayer::stageText() const {
    return "press " + std::to_string(presses_) + " of the switch (the last on " + lastPressed_ + ")";
}

bool SwitchPlayer::planNext(World& world, Finger&) {
    SwitchControl* control = controlOf(world);
    if (!control || through_) return false;
    // The call that starts a press counts as its first frame. With kPressFrames at 3 the key goes
    // down, the next two calls leave 2 and 1 and keep it down, and the one after reaches 0 and
    // lets go, unless the target is work to be held.
    if (pressFramesLeft_ > 0) {
        holdSwitch(world, --pressFramesLeft_ > 0 || holdingForWork_);
        return true;
    }
    if (holdingForWork_) {
        // Held while the piece is rubbed or the cheese grated; let go when the work is done.
        holdingForWork_ = control->acting();
        holdSwitch(world, holdingForWork_);
        return true;
    }
    // The hand-off below sits behind this test too, so the scene is not reported through while the
    // last press is still being acted on.
    if (control->acting()) return false;
    // The station hands off once the finger is off the next button.
    if (waitingForLastMove_) {
        through_ = true;
        return false;
    }
    const SwitchTarget* target = control->highlighted();
    if (!target || world.time() - control->scanner().since() < kReactionSeconds) return false;
    if (!right(world, *control, *target)) return false;
    // Recorded before the key goes down, so the ad check and the progress are still those the
    // target was judged by.
    pressed(world, *target);
    holdingForWork_ = target->kind == SwitchTarget::Kind::Rub;
    pressFramesLeft_ = kPressFrames;
    holdSwitch(world, true);
    return true;
}

void SwitchPlayer::holdSwitch(World& world, bool down) {
    world.input().setScriptedKeys(down ? platform::navKeyBit(platform::NavKey::Choose) : 0);
}

// The ad test comes first, so nothing of the scene behind an ad is accepted. A scene without a
// rule here gets no presses.
bool SwitchPlayer::right(World& world, const SwitchControl& control, const SwitchTarget& target) const {
    // While a full-screen ad is up only its close button is right, and a rewarded clip's
    // only once it has played to its end.
    if (adUp(world)) return nameOf(target) == "HouseAdClose" && !AdCloser::rewardedClipStillPlaying(world);
    if (scene_ == "MainMenu") return rightInMenu(target);
    if (scene_ == "Selection") return rightInSelection(world, target);
    if (scene_ == "Making") return rightAtStation(control, target);
    if (scene_ == "Decor") return rightInDecor(world, target);
    return false;
}

bool SwitchPlayer::rightInMenu(const SwitchTarget& target) const {
    return !played_ && among(nameOf(target), kMenuButtons);
}

// The dish (swiped to the middle, then pressed), its lock, and the video that opens it.
bool SwitchPlayer::rightInSelection(World& world, const SwitchTarget& target) const {
    const Node* node = target.node.get();
    if (!node) return false;
    if (node->name() == "watchVideo") return true;
    // dish_ counts from 1 and the children from 0: dish 3 is child 2. A number out of range leaves
    // only the video button acceptable.
    const Node* dishes = world.find("dishes");
    const Node* dish = dishes && dish_ >= 1 && static_cast<std::size_t>(dish_) <= dishes->childCount()
                           ? dishes->child(static_cast<std::size_t>(dish_ - 1))
                           : nullptr;
    if (!dish) return false;
    if (node == dish || node->parent() == dish) return true;
    // A dish out of sight comes nearer by swiping to one on its side of the middle.
    if (target.kind != SwitchTarget::Kind::Swipe || node->parent() != dishes) return false;
    const std::optional<float> wanted = carousel::dishesFromMiddle(world, dish_);
    const std::optional<float> here =
        carousel::dishesFromMiddle(world, static_cast<int>(node->siblingIndex()) + 1);
    // With the wanted dish 2 to the positive side, swiping to one at 1 or 2 is right; one at 3
    // overshoots and one at -1 leads away.
    return wanted && here && (*wanted > 0) == (*here > 0) && std::abs(*here) <= std::abs(*wanted);
}

// Whatever the station offers is of the stage, but an item taken waits for its target.
bool SwitchPlayer::rightAtStation(const SwitchControl& control, const SwitchTarget& target) const {
    switch (target.kind) {
    case SwitchTarget::Kind::Carry:
        return !control.carried();
    case SwitchTarget::Kind::Drop:
    case SwitchTarget::Kind::Rub:
        return true;
    case SwitchTarget::Kind::Press:
        return among(nameOf(target), kStationButtons);
    case SwitchTarget::Kind::Swipe:
        return false;
    }
    return false;
}

bool SwitchPlayer::rightInDecor(World& world, const SwitchTarget& target) const {
    const std::string name = nameOf(target);
    // Decorations are accepted strictly in list order, with decorations_ as the index of the next
    // one.
    if (decorations_ < DecorPlayer::kDecorations.size())
        return name == DecorPlayer::kDecorations[decorations_];
    if (!done_) return name == "done button";
    if (world.time() - doneAt_ < DecorPlayer::kRewardSeconds) return false;
    return name == (lastRound_ ? "home button" : "replay button");
}

void SwitchPlayer::pressed(World& world, const SwitchTarget& target) {
    ++presses_;
    lastPressed_ = "\"" + nameOf(target) + "\"";
    const std::string name = nameOf(target);
    if (scene_ == "MainMenu" && name == "play") played_ = true;
    if (scene_ == "Making" && name == "next button") waitingForLastMove_ = true;
    // Closing an ad must not count as a decoration or as the done button, or the later steps would
    // wait for the wrong names.
    if (scene_ != "Decor" || adUp(world)) return;
    if (decorations_ < DecorPlayer::kDecorations.size()) {
        ++decorations_;
    } else if (!done_) {
        done_ = true;
        doneAt_ = world.time();
    } else {
        waitingForLastMove_ = true;
    }
}

} // namespace lg
