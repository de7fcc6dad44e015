/*
 * Carries the player from one scene to the next by way of static strings, which outlive the scene
 * that sets them. handOff stores the target, start picks a display, and the NextScene routine
 * opens the target.
 */
#include "game/flow/LoadingScene.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/MobAdsNetwork.h"

namespace lg {

std::string LoadingScene::SceneName;
std::string LoadingScene::PreviousScene;

void LoadingScene::describe(FieldList<LoadingScene>& f) {
    f.field("laodingAd", &LoadingScene::laodingAd);
    f.field("loading", &LoadingScene::loading);
}

void LoadingScene::handOff(World& world, const std::string& target) {
    SceneName = target;
    world.loadScene("LoadingScene");
}

void LoadingScene::start() {
    // Recorded before the fallback fills SceneName, or mayAdvertise would take a direct start for
    // a hand-off.
    handedOff_ = !SceneName.empty();
    if (!handedOff_) {
        world().log().info("loading screen with no scene to open: on to \"" + std::string(kHome) + "\"");
        SceneName = kHome;
    }
    if (handedOff_)
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowBanner();
    bool adMayFollow = device::internetReachable(world()) && mayAdvertise();
    if (Node* display = (adMayFollow ? laodingAd : loading).get()) display->setActive(true);
    startRoutine(NextScene());
}

Routine LoadingScene::NextScene() {
    co_await wait(2);
    if (mayAdvertise())
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowInterstitial();
    co_await wait(1);
    // Cleared only after the last mayAdvertise; a leftover "MainMenu" would keep the interstitial
    // from a later hand-off.
    PreviousScene.clear();
    world().loadScene(SceneName);
}

} // namespace lg
