/*
 * Tries privacyOk, then exitNo, then play, queuing at most one tap a call; only the play tap sets
 * played_, after which nothing more is planned.
 */
#include "game/autoplay/MenuPlayer.h"

#include "game/autoplay/Taps.h"

namespace lg {

bool MenuPlayer::planNext(World& world, Finger& finger) {
    if (played_) return false;
    if (taps::tapIfPressable(world, finger, "privacyOk")) return true;
    if (taps::tapIfPressable(world, finger, "exitNo")) return true;
    played_ = taps::tapIfPressable(world, finger, "play");
    return played_;
}

std::string MenuPlayer::stageText() const {
    return played_ ? "play was pressed" : "the play button";
}

} // namespace lg
