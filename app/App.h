#pragma once

#include "app/AppHost.h"
#include "app/CommandLine.h"
#include "engine/core/ComponentHandle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class Assets;
class Autoplayer;
class Monkey;
class NoLinkDevice;
class Prefs;
class SceneRenderer;
class World;

namespace platform {
class PhotoStore;
}

// One run of the game: picks the platform the options ask for, builds the world over it,
// loads the first scene and runs the frame loop until the game quits, the window closes,
// --quit-after is reached or the screenshot is written. Every log line goes to stdout as
// "<game seconds> <level> <text>".
class App {
  public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr int kExitFailure = 1;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The process exit code: 0, or kExitFailure after an error line saying why.
    int run();

    // The same run driven from outside, for a host whose frames come from elsewhere (the
    // browser's animation frames): start() opens the platform and the first scene, and gives
    // the exit code when the run is already over (a failure, a screenshot taken); advance()
    // is one frame, false when the run should end; exitCode() is then run()'s answer.
    std::optional<int> start();
    // start() a piece at a time, for a page that must not stall on it: each call does the next
    // piece (the settings, the asset index, the window or page and each piece of its opening,
    // its sound (where it is not opened late), the world, reading the first scene, the
    // host's last piece, the font, building the scene).
    // `ended` is start()'s exit code; `done` once the run is ready for advance().
    struct StartStep {
        bool done = false;
        std::optional<int> ended;
        // Nothing to do until the host's GPU is through: the next piece after a moment, not at once.
        bool waits = false;
    };
    StartStep startStep();
    bool advance(double delta);
    // advance(0) without drawing: a page's first step, in a task of its own before its first
    // frame, so that frame does less of the work that runs (and is compiled) for the first time.
    bool stepUnseen();
    // True while art the last frame wanted was still on its way (a page's first frames).
    bool artArriving() const;
    // Drawing uploads the art it meets in slices of about this many pixels a frame (a page
    // under its loading picture, where a frame that stalls is a page that does not answer);
    // 0: whole, as it is by default. Meanwhile frames with art still to come are not drawn.
    void loadArtInSlices(std::int64_t pixelsPerFrame);
    // Uploads about `pixels` more of the first scene's art ahead of its first frame (a page,
    // in tasks of their own before its frames start, which then wait for no screen refresh);
    // false once it is all resident, or what is left cannot be loaded yet (still on its way).
    bool preloadFirstArt(std::int64_t pixels);
    // Opens the next piece of the sound, for a host that opens it after the first frame
    // (opensAudioLate()); true once it is open. The start does it for any other.
    bool openAudio();
    int exitCode();

  private:
    StartStep finishHost();
    void useHost();
    bool assetFolderHere();
    int startPiece_ = 0;
    // The one asked for, else "MainMenu" when the asset folder has it, else "Demo".
    std::string startScene() const;
    // The names of the asset folder's scene files, sorted.
    std::vector<std::string> sceneNames() const;
    bool openHost();
    // The next piece of a host that opens in pieces (a page); false once it cannot open.
    bool openHostStep();
    bool loadAssets();
    void makeWorld();
    bool loadFirstScene();
    std::uint64_t seed() const;
    bool fixedSteps() const { return options_.headless || options_.takesScreenshot(); }

    void runFixedSteps();
    void runInRealTime();
    // One frame of the loop; false when the run should end.
    bool frame(double delta, bool draw = true);
    bool timeIsUp() const;
    int takeScreenshot();
    void startAutoplay();
    // Keys, gamepads and one switch, on every run.
    void startSwitchControl();
    void startMonkey();
    // 0 once the built-in player is through (or when it does not play).
    int autoplayExitCode();
    // 0 unless the random child saw the game fail; says what it did.
    int monkeyExitCode();

    AppOptions options_;
    std::string assetRoot_;
    Log log_;
    Random random_;
    ComponentRegistry registry_;
    std::unique_ptr<AppHost> host_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Prefs> prefs_;
    std::string prefsPath_; // empty: the preferences live in memory
    std::unique_ptr<platform::PhotoStore> photos_;
    std::unique_ptr<NoLinkDevice> noLinks_; // stands in for the host's device while the monkey plays
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::optional<std::vector<std::string>> firstArt_; // the sprites the first scene's file names
    std::uint64_t runSeed_ = 0;
    ComponentHandle<Autoplayer> autoplayer_; // its node survives scene loads
    Monkey* monkey_ = nullptr;               // owned by its node, which survives scene loads
};

} // namespace lg
