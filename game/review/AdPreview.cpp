/*
 * Asks the ad service for a rewarded video and can walk a scripted finger through the whole scene.
 * The walk is a routine that sleeps and polls, while update() moves the finger each frame as long
 * as touring_ is set. Each wait for the ad service gives up after kPatience, so an ad that never
 * shows delays the tour but does not hang it.
 */
#include "game/review/AdPreview.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "game/ads/AdsCallingScript.h"
#include "game/ads/MobAdsNetwork.h"

namespace lg {

namespace {

// Longer than any wait of the tour should take; it gives up then.
constexpr double kPatience = 30;

AdsCallingScript* panelScript(const NodeHandle& panel) {
    return panel ? panel->get<AdsCallingScript>() : nullptr;
}

} // namespace

void AdPreview::describe(FieldList<AdPreview>& f) {
    f.field("panel", &AdPreview::panel);
    f.field("tour", &AdPreview::tour);
    f.field("interstitialAt", &AdPreview::interstitialAt);
    f.method("watchRewarded", &AdPreview::watchRewarded);
}

void AdPreview::watchRewarded() {
    MobAdsNetwork* ads = MobAdsNetwork::instance(world());
    if (!ads) return;
    // The callbacks hold a copy of the handle instead of this component, and look the script up
    // again when they run, because the video may end much later.
    NodeHandle counter = panel;
    ads->ShowRewardedAd(
        [counter] {
            if (AdsCallingScript* script = panelScript(counter)) script->RewardSuccessfull();
        },
        [counter] {
            if (AdsCallingScript* script = panelScript(counter)) script->RewardFailed();
        });
}

void AdPreview::start() {
    if (!tour) return;
    touring_ = true;
    startRoutine(Tour());
}

void AdPreview::update() {
    if (touring_) finger_.advance(world());
}

bool AdPreview::visible(const std::string& name) const {
    return world().find(name) != nullptr;
}

// A name that is not in the scene is skipped silently, so the tour goes on past a button or an ad
// that never appeared.
void AdPreview::press(const std::string& name) {
    if (Node* node = world().find(name)) {
        const Vec3 at = node->position();
        finger_.tap({at.x, at.y});
    }
}

Routine AdPreview::Tour() {
    co_await wait(0.5);
    press("startButton");
    const double startedAt = world().time();
    while (!(MobAdsNetwork::instance(world()) && MobAdsNetwork::instance(world())->initialized) &&
           world().time() - startedAt < kPatience)
        co_await wait(kPoll);

    // Measured on the world's clock, not from startedAt: with 11, a start that took 4 seconds
    // leaves the rest to wait, and one that took 20 leaves nothing.
    while (world().time() < interstitialAt)
        co_await wait(kPoll);
    press("interstitialButton");
    double askedAt = world().time();
    while (!visible("HouseAdClose") && world().time() - askedAt < kPatience)
        co_await wait(kPoll);
    co_await wait(0.5);
    press("HouseAdClose");

    co_await wait(1);
    press("rewardedButton");
    askedAt = world().time();
    // visible() has to come first, since the result of find() is used unchecked right after it.
    // The text must match exactly to end the wait early.
    while (!(visible("HouseAdCountdown") &&
             world().find("HouseAdCountdown")->get<Text>()->text() == "Reward earned!") &&
           world().time() - askedAt < kPatience)
        co_await wait(kPoll);
    co_await wait(1);
    press("HouseAdClose");

    co_await wait(0.5);
    // Cleared before the pointer is released, so that update() no longer advances the finger once
    // real input is back.
    touring_ = false;
    world().input().setScriptedPointer(std::nullopt);
    world().log().info("ad preview: the tour is over");
}

} // namespace lg
