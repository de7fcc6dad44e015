#include "game/flow/LoadingScene.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneArt.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GameManager.h"

namespace lg {

void LoadingScene::describe(FieldList<LoadingScene>& f) {
    f.field("laodingAd", &LoadingScene::laodingAd);
    f.field("loading", &LoadingScene::loading);
}

void LoadingScene::handOff(World& world, const std::string& target) {
    GameManager::Instance(world).SceneName = target;
    world.loadScene("LoadingScene");
}

bool LoadingScene::fromMainMenu() const {
    return GameManager::Instance(world()).PreviousScene == kHome;
}

void LoadingScene::start() {
    GameManager& round = GameManager::Instance(world());
    handedOff_ = !round.SceneName.empty();
    if (!handedOff_) {
        world().log().info("loading screen with no scene to open: on to \"" + std::string(kHome) + "\"");
        round.SceneName = kHome;
    }
    if (handedOff_)
        if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->ShowBanner();
    bool adMayFollow = device::internetReachable(world()) && mayAdvertise();
    if (Node* display = (adMayFollow ? laodingAd : loading).get()) display->setActive(true);
    startRoutine(NextScene());
}

Routine LoadingScene::NextScene() {
    co_await wait(2);
    if (mayAdvertise())
        if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->ShowInterstitial();
    co_await wait(1);
    GameManager& round = GameManager::Instance(world());
    // Art still downloading (a page's first visit) keeps this screen up until it is here.
    const std::vector<std::string> art = spritesOfScene(world().assets(), round.SceneName);
    co_await until([this, &art] {
        const Camera& camera = world().camera();
        return world().assets().readyFor(art, static_cast<float>(camera.screenHeight()) /
                                                  (2 * camera.screenHalfHeight()));
    });
    round.PreviousScene.clear();
    world().loadScene(round.SceneName);
}

} // namespace lg
