#pragma once

#include "engine/core/Math.h"
#include "game/ads/NimboNetwork.h"

namespace lg {

class Node;

// The look of the house ads: plain shapes and text on the "Ads" sorting layer, in cool greys
// and blues with a yellow "Ad" tag, so that nothing in them looks like the game's own food,
// tools or buttons.
namespace houseAdArt {

// World size of a banner of that size on a screen `visibleWidth` units wide.
Vec2 bannerSize(AdSize size, float visibleWidth);

// A banner strip pinned at its screen position, built inactive.
Node& buildBanner(Node& parent, AdSize size, AdPosition position);

// The nodes of a full-screen ad that change while it runs.
struct ScreenParts {
    Node* root = nullptr;         // pinned to the screen's centre; takes every tap it covers
    Node* closeButton = nullptr;  // "HouseAdClose", top right, with a Button
    Node* countdown = nullptr;    // "HouseAdCountdown", a Text
    Node* progressFill = nullptr; // rewarded only: grows from the track's left end
    float progressWidth = 0;      // of the full track
};

// A full-screen interstitial or rewarded clip, built active under `parent`.
ScreenParts buildScreen(Node& parent, bool rewarded);

// Sets the rewarded clip's progress bar to `fraction` (0..1) of its track.
void setProgress(const ScreenParts& parts, float fraction);

} // namespace houseAdArt
} // namespace lg
