#pragma once

#include "game/autoplay/ScenePlayer.h"

#include <cstddef>
#include <string>

namespace lg {

class SwitchControl;
struct SwitchTarget;

// Plays one scene visit by one switch only, as a child with a single big button would: it
// watches the highlight step over what can be done and presses the switch (the Choose key,
// through the input's scripted keys) when the highlight is on the right thing; a piece to
// rub or cheese to grate it holds the switch down for until the work is done. It never
// touches the pointer.
class SwitchPlayer : public ScenePlayer {
  public:
    // A child looks at the highlight a moment before pressing.
    static constexpr double kReactionSeconds = 0.3;
    static constexpr int kPressFrames = 3;

    SwitchPlayer(std::string scene, int dish, bool lastRound)
        : scene_(std::move(scene)), dish_(dish), lastRound_(lastRound) {}

    // Presses or lets go of the switch; the finger is never used.
    bool planNext(World& world, Finger& finger) override;
    std::string stageText() const override;
    bool through() const override { return through_; }

  private:
    bool right(World& world, const SwitchControl& control, const SwitchTarget& target) const;
    bool rightInMenu(const SwitchTarget& target) const;
    bool rightInSelection(World& world, const SwitchTarget& target) const;
    bool rightAtStation(const SwitchControl& control, const SwitchTarget& target) const;
    bool rightInDecor(World& world, const SwitchTarget& target) const;
    void pressed(World& world, const SwitchTarget& target);
    void holdSwitch(World& world, bool down);

    std::string scene_;
    int dish_;
    bool lastRound_;
    int presses_ = 0;
    int pressFramesLeft_ = 0;
    bool holdingForWork_ = false;
    bool waitingForLastMove_ = false;
    std::size_t decorations_ = 0;
    bool done_ = false;
    double doneAt_ = 0;
    bool played_ = false;
    bool through_ = false;
    std::string lastPressed_ = "nothing yet";
};

} // namespace lg
