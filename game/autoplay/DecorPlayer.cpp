/*
 * Works through the decoration in a fixed order, at most one tap per call: the kinds in
 * kDecorations, done, then replay or home. A step is passed only when its tap was accepted, so a
 * refused one is tried again on the next call.
 */
#include "game/autoplay/DecorPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/autoplay/Taps.h"

namespace lg {

std::string DecorPlayer::stageText() const {
    if (left_) return "leaving";
    if (done_) return lastRound_ ? "the home button" : "the replay button";
    if (decorations_ < kDecorations.size())
        return "decoration " + std::to_string(decorations_ + 1) + " of " +
               std::to_string(kDecorations.size()) + " (the " + kDecorations[decorations_] + ")";
    return "the done button";
}

bool DecorPlayer::planNext(World& world, Finger& finger) {
    if (left_) return false;
    if (decorations_ < kDecorations.size()) {
        if (!taps::tapIfPressable(world, finger, kDecorations[decorations_])) return false;
        ++decorations_;
        return true;
    }
    if (!done_) {
        done_ = taps::tapIfPressable(world, finger, "done button");
        // Written on refused tries too, but read only once done_ is set, so it then holds the time
        // of the accepted tap.
        doneAt_ = world.time();
        return done_;
    }
    if (world.time() - doneAt_ < kRewardSeconds) return false;
    left_ = taps::tapIfPressable(world, finger, lastRound_ ? "home button" : "replay button");
    return left_;
}

} // namespace lg
