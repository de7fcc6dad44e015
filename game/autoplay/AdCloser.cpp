/*
 * Looks the ad up by name on each call, taps its close button when it may, and returns true as
 * long as the ad is there, so that the caller plans nothing else.
 */
#include "game/autoplay/AdCloser.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/Taps.h"

namespace lg {

bool AdCloser::rewardedClipStillPlaying(World& world) {
    Node* fill = world.find("HouseAdProgress");
    Node* track = world.find("HouseAdTrack");
    const SpriteRenderer* filled = fill ? fill->get<SpriteRenderer>() : nullptr;
    const SpriteRenderer* whole = track ? track->get<SpriteRenderer>() : nullptr;
    // With either bar missing this is false, so an ad without a progress bar is closed at once.
    return filled && whole && filled->size().x < whole->size().x - 1e-3f;
}

bool AdCloser::planNext(World& world, Finger& finger) {
    // While an ad covers the screen nothing else can be pressed: close it, or wait.
    const bool up = world.find("HouseAdScreen") != nullptr;
    // Counted on the first call that finds the ad gone, not when its button is tapped.
    if (adUp_ && !up) ++closed_;
    adUp_ = up;
    if (!up) return false;
    if (!rewardedClipStillPlaying(world)) taps::tapIfPressable(world, finger, "HouseAdClose");
    return true;
}

} // namespace lg
