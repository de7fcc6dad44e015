#include "game/flow/LoadingScene.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneArt.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GameManager.h"

#include <utility>

namespace lg {

namespace {

// The next scene's images go up to the GPU in slices of about this many pixels a frame under
// the loading screen (a downloaded image in bands of rows, a file's image whole), so the scene's
// first frame has nothing left to upload and no frame of the wait stalls.
constexpr std::int64_t kUploadPixelsPerFrame = std::int64_t{1} << 19;

} // namespace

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
    // Every scene change comes through here: its art stays on the GPU from now on.
    Assets& assets = world().assets();
    if (!assets.hasStandby()) assets.keepOnStandby(spritesOfScene(assets, world().currentSceneName()));
    startRoutine(NextScene());
}

float LoadingScene::screenPixelsPerUnit() const {
    const Camera& camera = world().camera();
    return static_cast<float>(camera.screenHeight()) / (2 * camera.screenHalfHeight());
}

// While the screen shows, the next scene is read and its art uploaded in slices; where a
// sharper tier is still to be taken, that waits for the end of the wait (readyFor switches
// the tier).
void LoadingScene::update() {
    // One piece of reading a frame, from the frame after the one that started the screen (its
    // start lists this screen's own art): the scene's file, read once, then its art's names,
    // then its checks. On a phone at a quarter of a desktop's speed the station's file alone
    // takes 15 ms to read and 30 ms to check.
    if (!std::exchange(startedFrameOver_, true)) return;
    if (!nextSceneRead_) {
        readNextScene();
        return;
    }
    if (!artListed_) {
        nextArt();
        return;
    }
    if (!scenePrepared_) {
        // A file that is not JSON is left for the load to report.
        if (nextScene_) world().prepareScene(GameManager::Instance(world()).SceneName, *nextScene_);
        nextScene_.reset();
        scenePrepared_ = true;
        return;
    }
    Assets& assets = world().assets();
    if (!artUploaded_ && !assets.takesSharperTier(screenPixelsPerUnit()))
        artUploaded_ = assets.preload(nextArt(), kUploadPixelsPerFrame);
}

void LoadingScene::readNextScene() {
    nextScene_ = sceneDocument(world().assets(), GameManager::Instance(world()).SceneName);
    nextSceneRead_ = true;
}

// Read in the frames after the screen is up, not in the one that builds it.
const std::vector<std::string>& LoadingScene::nextArt() {
    if (!artListed_) {
        if (!nextSceneRead_) readNextScene();
        if (nextScene_) art_ = spritesOfDocument(world().assets(), *nextScene_);
        artListed_ = true;
    }
    return art_;
}

Routine LoadingScene::NextScene() {
    co_await wait(2);
    if (mayAdvertise())
        if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->ShowInterstitial();
    co_await wait(1);
    GameManager& round = GameManager::Instance(world());
    // Art still downloading (a page's first visit) keeps this screen up until it is here and
    // on the GPU.
    co_await until([this] {
        Assets& assets = world().assets();
        return assets.readyFor(nextArt(), screenPixelsPerUnit()) &&
               assets.preload(nextArt(), kUploadPixelsPerFrame);
    });
    round.PreviousScene.clear();
    world().loadScene(round.SceneName);
}

} // namespace lg
