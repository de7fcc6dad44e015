/*
 * Drives a single full-screen ad from opening to closing by comparing game time with the moment it
 * opened. begin hooks up the close button and draws the first state, then each update refreshes
 * the countdown or the clip's progress and checks the time limit. Button and time limit both end
 * in close, which reports to the opener once.
 */
#include "game/ads/HouseAdScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lg {

namespace {

// Game time is a sum of 1/60 s steps; this absorbs its rounding.
constexpr double kSlack = 1e-6;

int wholeSeconds(double remaining) {
    // Rounds up, so 2.4 seconds left reads 3; without the slack, a sum landing on 3.0000001 would
    // read 4.
    return static_cast<int>(std::ceil(remaining - kSlack));
}

void setText(Node* node, const std::string& text) {
    if (Text* label = node ? node->get<Text>() : nullptr) label->setText(text);
}

} // namespace

HouseAdScreen::HouseAdScreen(houseAdArt::ScreenParts parts, Setup setup)
    : parts_(parts), setup_(std::move(setup)) {}

void HouseAdScreen::begin() {
    parts_.closeButton->get<Button>()->addClickListener([this] { close(); });
    update();
}

double HouseAdScreen::elapsed() const {
    return world().time() - setup_.openedAt;
}

// The reward is kept for a clip that runs out just before the end.
double HouseAdScreen::endsBySelfAt() const {
    // A 20 second clip ends by itself at 21, a 5 second one still at 15.
    if (setup_.kind == Kind::Rewarded) return std::max(kEndsBySelfSeconds, setup_.clipSeconds + 1);
    return kEndsBySelfSeconds;
}

void HouseAdScreen::update() {
    if (closed_) return;
    if (setup_.kind == Kind::Interstitial)
        showInterstitialCountdown(setup_.closeAfter - elapsed());
    else
        showClipProgress(setup_.clipSeconds - elapsed());
    // Checked after the progress, so a clip running out in this same frame has granted its reward
    // before close reads rewardGranted_.
    if (elapsed() >= endsBySelfAt() - kSlack) {
        world().log().info("house ads: the full-screen ad ended by itself");
        close();
    }
}

void HouseAdScreen::showInterstitialCountdown(double remaining) {
    const bool closable = remaining <= kSlack;
    parts_.closeButton->setActive(closable);
    setText(parts_.countdown,
            closable ? "" : world().assets().strings().plural("ad.closeIn", wholeSeconds(remaining)));
}

void HouseAdScreen::showClipProgress(double remaining) {
    // Keeps the division defined for a clip of length 0, whose bar is then full at once.
    const double clip = std::max(setup_.clipSeconds, kSlack);
    houseAdArt::setProgress(parts_, static_cast<float>(std::clamp(1 - remaining / clip, 0.0, 1.0)));
    if (remaining > kSlack) {
        setText(parts_.countdown, world().assets().strings().plural("ad.rewardIn", wholeSeconds(remaining)));
        return;
    }
    setText(parts_.countdown, world().assets().strings().text("ad.rewardEarned"));
    if (rewardGranted_) return;
    // Set before the call, because later frames come through here again and must not pay twice.
    rewardGranted_ = true;
    if (auto reward = setup_.onReward) reward();
}

void HouseAdScreen::close() {
    if (closed_) return;
    closed_ = true;
    node().destroy();
    const bool watched = setup_.kind == Kind::Interstitial || rewardGranted_;
    // The handler may destroy the ad that opened this screen.
    if (auto closedHandler = setup_.onClosed) closedHandler(watched);
}

} // namespace lg
