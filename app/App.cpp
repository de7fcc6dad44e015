#include "app/App.h"

#include "app/HostChoice.h"
#include "app/NoLinkDevice.h"
#include "engine/core/Files.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneArt.h"
#include "engine/render/SceneRenderer.h"
#include "engine/world/EngineWorld.h"
#include "game/GameComponents.h"
#include "game/access/SwitchControl.h"
#include "game/ads/AdServices.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/Monkey.h"
#include "game/flow/GameManager.h"
#include "game/flow/LanguageChoice.h"
#include "game/flow/PageLinks.h"
#include "platform/Platform.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace lg {

namespace {

// Game time is a sum of exact 1/60 s steps in a double; this absorbs its rounding.
constexpr double kTimeSlack = 1e-6;
constexpr Color kClearColor{0.13f, 0.10f, 0.09f, 1};

using WallClock = std::chrono::steady_clock;

// Vsync normally holds a frame to the display's rate. Where it does not (a virtual display, a
// driver that ignores it) a frame that came back in under half a 60 Hz period sleeps out the
// rest, so the game does not spin a core at thousands of frames a second.
void paceFrame(WallClock::time_point frameStart) {
    constexpr auto period = std::chrono::microseconds(16'667);
    if (WallClock::now() < frameStart + period / 2) std::this_thread::sleep_until(frameStart + period);
}

std::string seconds(double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", time);
    return text;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

// The game's settings: the asset folder's file, then the keys of the one the command line
// names, for the ad service and (read again, in a task of its own on a page) the main menu's
// pages. A bad file stops the run before anything shows.
std::string settingsFile(const std::string& assetRoot) {
    return assetRoot + "/" + PageLinks::kSettingsFile;
}

bool configureAds(const std::string& assetRoot, const std::string& overridePath, Log& log) {
    Result<AdSettings> settings = AdSettings::load(settingsFile(assetRoot), overridePath);
    if (!settings) {
        log.error(settings.error().describe());
        return false;
    }
    AdServices::Instance().settings = std::move(*settings);
    return true;
}

bool configurePages(const std::string& assetRoot, const std::string& overridePath, Log& log) {
    Result<PageLinks> pages = PageLinks::load(settingsFile(assetRoot), overridePath);
    if (!pages) {
        log.error(pages.error().describe());
        return false;
    }
    PageLinks::given() = std::move(*pages);
    return true;
}

} // namespace

App::App(AppOptions options)
    : options_(std::move(options)),
      assetRoot_(options_.assetsDir.empty() ? LG_ASSET_DIR : options_.assetsDir) {}

App::~App() {
    // Whatever is said while the world comes down is stamped with the time the run ended.
    if (world_) {
        const double end = world_->time();
        log_.setClock([end] { return end; });
        if (host_) host_->useGameClock([end] { return end; });
    }
    sceneRenderer_.reset();
    world_.reset();
    PageLinks::given().reset();
}

int App::run() {
    if (const std::optional<int> ended = start()) return *ended;
    if (fixedSteps())
        runFixedSteps();
    else
        runInRealTime();
    return exitCode();
}

int App::exitCode() {
    if (world_->stranded()) {
        log_.error("the main menu cannot be loaded: the game cannot go on");
        return kExitFailure;
    }
    if (monkey_) return monkeyExitCode();
    return autoplayExitCode();
}

void App::startMonkey() {
    Node& child = world_->createNode("Monkey");
    child.markSurvivesSceneLoad();
    monkey_ = &child.addComponent<Monkey>();
    monkey_->seed = runSeed_;
}

int App::monkeyExitCode() {
    log_.info(monkey_->summary());
    if (!monkey_->stuck().empty()) return kExitFailure;
    if (monkey_->unexpectedErrorCount() == 0) return 0;
    std::string first;
    for (const std::string& line : monkey_->unexpectedErrors())
        first += (first.empty() ? " " : " | ") + line;
    log_.error("monkey: the game wrote " + std::to_string(monkey_->unexpectedErrorCount()) +
               " error lines a child's play does not explain; the first:" + first);
    return kExitFailure;
}

std::optional<int> App::start() {
    for (;;) {
        const StartStep step = startStep();
        if (step.done || step.ended) return step.ended;
    }
}

App::StartStep App::startStep() {
    const StartStep failed{true, kExitFailure};
    switch (startPiece_++) {
    case 0:
        log_.setPrintToStdout(true);
        // The settings first: a small file, whose reading leaves the JSON reader warm (a page
        // compiles its code as it first runs) for the asset index, the start's largest file.
        return assetFolderHere() && configureAds(assetRoot_, options_.settingsPath, log_) ? StartStep{}
                                                                                          : failed;
    case 1:
        return configurePages(assetRoot_, options_.settingsPath, log_) ? StartStep{} : failed;
    case 2:
        return loadAssets() ? StartStep{} : failed;
    case 3:
        return openHost() ? StartStep{} : failed;
    case 4:
        return openHostStep() ? StartStep{} : failed;
    case 5:
        if (!host_->opensAudioLate()) openAudio();
        useHost();
        return {};
    case 6:
        makeWorld();
        return {};
    case 7:
        world_->prepareScene(startScene());
        return {};
    case 8:
        return finishHost();
    case 9:
        // The font of the game's language, read and on the GPU before the first frame draws
        // text (after the renderer is finished: the GPU's shader work goes first).
        if (host_->hasGpu()) assets_->font();
        return {};
    default:
        if (!loadFirstScene()) return failed;
        if (options_.takesScreenshot()) return {true, takeScreenshot()};
        return {true, std::nullopt};
    }
}

void App::useHost() {
    // Images load as drawing first needs them, so only the first scene's wait for it.
    if (host_->hasGpu()) assets_->useRenderer(host_->renderer());
    assets_->useImageShelf(host_->imageShelf());
}

bool App::advance(double delta) {
    if (!host_->canDraw()) return true;
    return !timeIsUp() && frame(delta);
}

bool App::stepUnseen() {
    if (!host_->canDraw()) return true;
    return !timeIsUp() && frame(0, false);
}

void App::loadArtInSlices(std::int64_t pixelsPerFrame) {
    sceneRenderer_->drawWholeFramesOnly(pixelsPerFrame > 0);
    if (pixelsPerFrame > 0)
        assets_->boundWantedLoads(pixelsPerFrame);
    else
        assets_->unboundWantedLoads();
}

bool App::preloadFirstArt(std::int64_t pixels) {
    if (!host_->hasGpu()) return false;
    if (!firstArt_) {
        // A piece of its own: the scene file is read again for the names.
        firstArt_ = spritesOfScene(*assets_, world_->currentSceneName());
        return true;
    }
    const Assets::Preloading preloading = assets_->preloadSome(*firstArt_, pixels);
    return !preloading.done && preloading.spent > 0;
}

bool App::artArriving() const {
    return assets_ && assets_->anyArriving();
}

void App::startSwitchControl() {
    Node& control = world_->createNode("SwitchControl");
    control.markSurvivesSceneLoad();
    control.addComponent<SwitchControl>().switchForced = options_.switchPlay;
}

void App::startAutoplay() {
    Node& player = world_->createNode("Autoplayer");
    player.markSurvivesSceneLoad();
    Autoplayer& autoplayer = player.addComponent<Autoplayer>();
    autoplayer.dish = options_.dish.value_or(1);
    autoplayer.rounds = options_.rounds;
    autoplayer.stubborn = options_.stubborn;
    autoplayer.bySwitch = options_.switchPlay;
    autoplayer.seed = runSeed_;
    autoplayer_ = &autoplayer;
}

int App::autoplayExitCode() {
    if (!options_.autoplay) return 0;
    Autoplayer* autoplayer = autoplayer_.get();
    if (!autoplayer) {
        log_.error("autoplay: the built-in player was taken out of the game before it was through");
        return kExitFailure;
    }
    switch (autoplayer->outcome()) {
    case Autoplayer::Outcome::Done:
        return 0;
    case Autoplayer::Outcome::Stuck:
        return kExitFailure;
    case Autoplayer::Outcome::Playing:
        break;
    }
    // The run ended before the player was through (the window closed, --quit-after).
    log_.error("autoplay: the run ended before the player was through, at " + autoplayer->waitingAt());
    return kExitFailure;
}

bool App::openHost() {
    host_ = hostChoice::open(options_, log_);
    if (!host_) return false;
    host_->useLog(log_);
    return true;
}

bool App::openHostStep() {
    const AppHost::Opening opening = host_->openStep();
    if (!opening.error.empty()) {
        log_.error(opening.error);
        return false;
    }
    if (opening.more) --startPiece_; // this piece again, in the next task
    return true;
}

App::StartStep App::finishHost() {
    const AppHost::Opening opening = host_->finishOpening();
    if (!opening.error.empty()) {
        log_.error(opening.error);
        return {true, kExitFailure};
    }
    if (!opening.more) return {};
    --startPiece_; // this piece again
    return {false, std::nullopt, true};
}

bool App::openAudio() {
    if (!host_->openAudio()) return false;
    if (const std::string warning = host_->audioWarning(); !warning.empty()) log_.warning(warning);
    return true;
}

bool App::assetFolderHere() {
    if (isFolder(assetRoot_)) return true;
    log_.error(assetRoot_ + ": the asset folder does not exist");
    return false;
}

bool App::loadAssets() {
    assets_ = std::make_unique<Assets>(assetRoot_);
    if (!assets_->ok()) {
        log_.error(assets_->error());
        return false;
    }
    // A missing page is no reason to stop: its sprites draw white.
    for (const std::string& error : assets_->takeImageErrors())
        log_.error(error);
    // While the window opens; a headless run draws no text.
    if (!options_.headless || options_.takesScreenshot()) assets_->readFontSoon();
    return true;
}

void App::makeWorld() {
    registerEngineComponents(registry_);
    registerGameComponents(registry_);
    runSeed_ = seed();
    random_.seed(runSeed_);
    log_.info("random seed " + std::to_string(runSeed_));
    prefs_ = std::make_unique<Prefs>(hostChoice::prefs(options_, fixedSteps(), prefsPath_, log_), log_);
    photos_ = hostChoice::photos(prefsPath_, log_);
    platform::Device* device = &host_->device();
    if (options_.monkey) {
        noLinks_ =
            std::make_unique<NoLinkDevice>(*device, [this](const std::string& line) { log_.info(line); });
        device = noLinks_.get();
    }
    world_ =
        std::make_unique<EngineWorld>(WorldServices{log_, *prefs_, random_, *device, host_->audio(), *assets_,
                                                    registry_, &host_->renderer(), photos_.get()});
    log_.setClock([this] { return world_->time(); });
    host_->useGameClock([this] { return world_->time(); });
    LanguageChoice::apply(*world_,
                          LanguageChoice::startLanguage(*world_, options_.language, host_->systemLanguage()));
    // The first frame's input sets it again; a screenshot at 0 s needs it before any frame.
    world_->camera().setScreenSize(options_.width, options_.height);
    // Art at the size this screen shows it.
    const int artHeight = host_->artScreenHeight() > 0 ? host_->artScreenHeight() : options_.height;
    assets_->chooseTier(static_cast<float>(artHeight) / (2 * world_->camera().screenHalfHeight()));
    sceneRenderer_ = std::make_unique<SceneRenderer>(*world_, *assets_, host_->renderer());
    sceneRenderer_->setClearColor(kClearColor);
}

std::uint64_t App::seed() const {
    if (options_.seed) return *options_.seed;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

std::string App::startScene() const {
    if (!options_.scene.empty()) return options_.scene;
    return world_->sceneExists("MainMenu") ? "MainMenu" : "Demo";
}

std::vector<std::string> App::sceneNames() const {
    return fileStems(assetRoot_ + "/scenes", ".json");
}

bool App::loadFirstScene() {
    const std::string name = startScene();
    if (!world_->sceneExists(name)) {
        log_.error("unknown scene \"" + name + "\": there is no " + assetRoot_ + "/scenes/" + name +
                   ".json (scenes: " + joined(sceneNames()) + ")");
        return false;
    }
    // The dish as the selection would have set it.
    if (options_.dish) GameManager::Instance(*world_).SelectionButton = *options_.dish;
    // A broken file is reported by the loader, with the place in it.
    if (!world_->loadSceneNow(name)) return false;
    // A scene that fails to load later sends the child back to the main menu.
    if (world_->sceneExists("MainMenu")) world_->setFallbackScene("MainMenu");
    startSwitchControl();
    if (options_.autoplay) startAutoplay();
    if (options_.monkey) startMonkey();
    return true;
}

void App::runFixedSteps() {
    while (!timeIsUp() && frame(kFixedStep)) {
    }
}

void App::runInRealTime() {
    // The first frame shows even with --quit-after 0, which then measures the start.
    WallClock::time_point last = WallClock::now();
    while (true) {
        const WallClock::time_point start = WallClock::now();
        const double delta = std::chrono::duration<double>(start - last).count();
        last = start;
        if (!frame(delta) || timeIsUp()) return;
        paceFrame(start);
    }
}

bool App::frame(double delta, bool draw) {
    const platform::InputFrame input = host_->events().poll();
    if (input.quit) return false;
    world_->input().setNextFrame(input);
    world_->step(delta);
    // A screenshot run draws only the frame it keeps; headless, nothing would draw the list.
    if (draw && !options_.takesScreenshot() && host_->hasGpu()) {
        sceneRenderer_->draw();
        host_->present();
    }
    return !host_->device().quitRequested() && !world_->stranded();
}

bool App::timeIsUp() const {
    return options_.quitAfter && world_->time() + kTimeSlack >= *options_.quitAfter;
}

int App::takeScreenshot() {
    while (world_->time() + kTimeSlack < options_.screenshotAt) {
        if (!frame(kFixedStep)) {
            log_.error("the game ended at " + seconds(world_->time()) + ", before the screenshot at " +
                       seconds(options_.screenshotAt));
            return kExitFailure;
        }
    }
    sceneRenderer_->draw();
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!host_->renderer().readPixels(rgba, width, height)) {
        log_.error(options_.screenshotPath + ": the drawn frame cannot be read back from the GPU");
        return kExitFailure;
    }
    if (std::string error = hostChoice::saveScreenshot(options_.screenshotPath, rgba, width, height);
        !error.empty()) {
        log_.error(error);
        return kExitFailure;
    }
    log_.info("screenshot " + options_.screenshotPath + ": " + std::to_string(width) + "x" +
              std::to_string(height) + " at " + seconds(world_->time()));
    return 0;
}

} // namespace lg
