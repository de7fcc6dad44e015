// Art that reaches the game after it started (a page downloading it): sprites know their pages
// before the images are here, what is still on its way is left out of the frame instead of
// drawn white, and the loading screen's readiness check waits for a scene's images and takes a
// sharper tier once it can.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Assets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace lg::test {
namespace {

using State = platform::ImageShelf::State;

// An image shelf whose states are set by the test, so a download arrives, fails or gets decoded
// exactly when the test says. It records the requests and uploads made of it, in order.
class FakeShelf : public platform::ImageShelf {
  public:
    State state(const std::string& path) const override {
        auto it = states.find(path);
        // A path with no entry is unknown to the shelf. The sound tests rely on this: once the
        // entry is erased, the sound is loaded as an ordinary file.
        return it == states.end() ? State::Unknown : it->second;
    }
    // Only noted; hurrying does not change the state, so nothing arrives by itself.
    void hurry(const std::string& path) override { hurried.push_back(path); }
    // Each image is `rows` rows of `width` pixels, filled a band of whole rows per call.
    Upload upload(const std::string& path, bool, std::int64_t pixels) override {
        // The budget is rounded down to whole rows, but at least one and at most those left. With
        // rows of 100 pixels a budget of 1200 fills 12 rows, and one of 50 still fills one, so an
        // upload always gets on.
        const std::int64_t band =
            std::min(rows - filledRows[path], std::max<std::int64_t>(1, pixels / width));
        filledRows[path] += band;
        bands.push_back(band * width);
        // While rows are missing there is no texture to use. The row count stays under the path,
        // so the next call goes on from there.
        if (filledRows[path] < rows) return {0, false, band * width};
        // Forgetting the count lets a later upload of the same path start at its first row.
        filledRows.erase(path);
        uploaded.push_back(path);
        // The upload uses up the decoded image: the shelf is left with the downloaded file, which
        // must be Ready again before another upload.
        states[path] = State::Arrived;
        return {nextTexture++, true, band * width};
    }
    std::string lastError(const std::string&) const override { return "the server answered 404"; }

    std::map<std::string, State> states;
    std::vector<std::string> hurried;
    std::vector<std::string> uploaded;
    std::map<std::string, std::int64_t> filledRows;
    std::vector<std::int64_t> bands; // the pixels of each call
    // An image is 100 x 50, or 5000 pixels, and the step counts in the tests follow from that. It
    // has nothing to do with the page size the atlas lists.
    std::int64_t width = 100, rows = 50;
    // Finished images get 100, 101 and so on, so a texture's number tells which upload it came
    // from and cannot be mistaken for 0, the plain white one.
    platform::TextureId nextTexture = 100;
};

// Keeps the textures of the latest frame, one for each batch, and the textures destroyed over the
// whole test.
class Frames : public platform::Renderer {
  public:
    platform::TextureId createTexture(int, int, const std::uint8_t*, bool) override { return 0; }
    void destroyTexture(platform::TextureId id) override { destroyed.push_back(id); }
    void drawFrame(const platform::FrameView&, const std::vector<platform::Vertex>&,
                   const std::vector<platform::DrawBatch>& batches) override {
        ++frames;
        // An empty list after a drawn frame means that frame had no batches. If no frame is drawn,
        // the list still shows the previous one.
        drawn.clear();
        for (const platform::DrawBatch& batch : batches)
            drawn.push_back(batch.texture);
    }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    std::vector<platform::TextureId> drawn;
    std::vector<platform::TextureId> destroyed;
    int frames = 0;
};

// Two tiers and no image file at all: the sizes come from the atlas.
void writeAtlasWithoutImages(const std::string& root) {
    EngineFixture::writeFile(root, "atlas.json", R"({"pages": ["atlas0.png"], "pixelsPerUnit": 200,
      "pageSizes": [[1000, 500]],
      "tiers": [{"folder": "1x", "scale": 0.5}, {"folder": "2x", "scale": 1}],
      "sprites": {"station/bowl": {"page": 0, "x": 100, "y": 50, "w": 300, "h": 150}}})");
}

// A world showing one sprite whose page is still being downloaded. The order of the members
// matters: the scene renderer takes the world, the assets and the renderer, and both paths are
// made by the assets, so all of these must be built before.
struct Arriving {
    EngineFixture fx{writeAtlasWithoutImages};
    FakeShelf shelf;
    Frames renderer;
    SceneRenderer scenes{fx.world(), fx.assets, renderer};
    std::string small = fx.assets.path("1x/atlas0.png");
    std::string sharp = fx.assets.path("2x/atlas0.png");

    explicit Arriving(bool sharperShipped) {
        shelf.states[small] = State::Coming;
        // Without this entry the sharper page is unknown to the shelf, and the test is about the
        // small page alone.
        if (sharperShipped) shelf.states[sharp] = State::Coming;
        fx.assets.useRenderer(renderer);
        fx.assets.useImageShelf(&shelf);
        // 72 selects the half-scale tier. The tests that want the sharper one later ask for 144.
        fx.assets.chooseTier(72);
        fx.world().registerScene("Bowl", [](World& world) {
            world.createNode("bowl").addComponent<SpriteRenderer>().setSprite(
                world.assets().sprite("station/bowl"));
        });
        EXPECT_TRUE(fx.world().loadSceneNow("Bowl"));
    }
    // Relies on the atlas written above listing this sprite.
    const Sprite& bowl() const { return *fx.assets.sprite("station/bowl"); }
};

TEST(ArrivingArt, ASpriteOnItsWayIsLeftOutOfTheFrameThenDrawnOnceDecoded) {
    Arriving a(false);
    ASSERT_TRUE(a.fx.assets.ok()) << a.fx.assets.error();
    // The sprite ends at x 100 + 300 on a page 1000 wide, which gives 0.4 with no image to
    // measure.
    EXPECT_FLOAT_EQ(a.bowl().u1, 0.4f) << "uv from the listed page size";
    a.scenes.draw();
    EXPECT_TRUE(a.renderer.drawn.empty()) << "no white box while it downloads";
    EXPECT_TRUE(a.fx.assets.anyArriving());
    EXPECT_EQ(a.shelf.hurried, std::vector<std::string>{a.small});

    // From Ready on, one draw both uploads the image and shows it, so no further frame is lost.
    a.shelf.states[a.small] = State::Ready;
    a.scenes.draw();
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{100});
    EXPECT_FALSE(a.fx.assets.anyArriving());
    a.scenes.draw();
    EXPECT_EQ(a.shelf.uploaded.size(), 1u) << "uploaded once";
}

TEST(ArrivingArt, AnImageThatWillNotComeIsOneErrorNamingItAndDrawsWhite) {
    Arriving a(false);
    a.shelf.states[a.small] = State::Failed;
    // Two frames are drawn to show that the failure is reported once and not again in each frame.
    a.scenes.draw();
    a.scenes.draw();
    int errors = 0;
    for (const LogLine& line : a.fx.logLines)
        if (line.level == LogLevel::Error) {
            ++errors;
            EXPECT_EQ(line.text, a.small + ": the server answered 404");
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{0});
    // A failed image counts as settled. If it still counted as arriving, whoever waits for the art
    // would wait forever.
    EXPECT_FALSE(a.fx.assets.anyArriving());
}

TEST(ArrivingArt, ReadinessWaitsForTheScenesImagesAndTakesTheSharperTierWhenItCan) {
    Arriving a(true);
    // The second name is in no atlas. Readiness must come true in spite of it, so a wrong name
    // cannot hold up a loading screen.
    const std::vector<std::string> scene{"station/bowl", "not/a_sprite"};
    EXPECT_FALSE(a.fx.assets.readyFor(scene, 144)) << "the sharper page is on its way";
    EXPECT_EQ(a.shelf.hurried, std::vector<std::string>{a.sharp});
    EXPECT_FLOAT_EQ(a.fx.assets.tierScale(), 0.5f) << "no switch before it is here";

    // While the sharper page is awaited, the small one can still be uploaded and drawn.
    a.shelf.states[a.small] = State::Ready;
    a.scenes.draw();
    ASSERT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{100});

    a.shelf.states[a.sharp] = State::Arrived;
    EXPECT_FALSE(a.fx.assets.readyFor(scene, 144)) << "downloaded, still to decode";
    a.shelf.states[a.sharp] = State::Ready;
    // This call does more than answer: when the sharper page is ready it also switches the tier.
    EXPECT_TRUE(a.fx.assets.readyFor(scene, 144));
    EXPECT_FLOAT_EQ(a.fx.assets.tierScale(), 1.0f);
    // The sharper page is not on the GPU yet, so the sprite goes on using the small one instead of
    // vanishing for some frames.
    a.scenes.draw();
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{100}) << "what is on screen stays";
    EXPECT_TRUE(a.renderer.destroyed.empty());
    EXPECT_EQ(a.shelf.uploaded.back(), a.small) << "nothing uploaded in the frame";

    // The call itself does the work, so the loop has no body. At 2000 pixels a call fills 20 rows,
    // so 50 rows take three calls; the last one brings in the sharper page and frees the small
    // one.
    while (!a.fx.assets.preload(scene, 2000)) {
    }
    EXPECT_EQ(a.shelf.uploaded.back(), a.sharp);
    EXPECT_EQ(a.renderer.destroyed, std::vector<platform::TextureId>{100}) << "the small page goes";
    a.scenes.draw();
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{101});
}

TEST(ArrivingArt, APageNotOnScreenAtTheSwitchGoesAtOnce) {
    Arriving a(true);
    a.shelf.states[a.small] = State::Ready;
    a.scenes.draw();
    a.fx.world().registerScene("Empty", [](World&) {});
    EXPECT_TRUE(a.fx.world().loadSceneNow("Empty"));
    a.scenes.draw();
    a.scenes.draw(); // the bowl's page was freed at the scene's first frame; nothing left
    a.shelf.states[a.sharp] = State::Ready;
    EXPECT_TRUE(a.fx.assets.readyFor({"station/bowl"}, 144));
    // Exactly one entry: over the scene change and the switch together, the page is freed once and
    // not twice.
    EXPECT_EQ(a.renderer.destroyed, std::vector<platform::TextureId>{100});
}

// The loading screen uploads the next scene's art in slices: each step stays within its
// budget (a band of whole rows, one at least), and the end is what drawing would have loaded
// in one go.
TEST(ArrivingArt, SlicedUploadsStayInTheirBudgetAndEndAsTheOneGoLoad) {
    struct Case {
        std::int64_t budget;
        std::size_t steps;
    };
    // The image has 50 rows of 100 pixels. A budget of 1200 gives four bands of 12 rows and one of
    // 2, so five steps; 5000 takes it whole; 50 and 1 are less than a row and go one row at a
    // time.
    for (const Case c : {Case{1200, 5}, Case{5000, 1}, Case{50, 50}, Case{1, 50}}) {
        Arriving sliced(false);
        sliced.shelf.states[sliced.small] = State::Ready;
        // Starts at 1 because the call that ends the loop also fills a band and is not counted in
        // the body.
        std::size_t steps = 1;
        while (!sliced.fx.assets.preload({"station/bowl"}, c.budget))
            ++steps;
        EXPECT_EQ(steps, c.steps) << c.budget;
        // A single row may exceed the budget, so the bound is the larger of the budget and one
        // row.
        for (const std::int64_t band : sliced.shelf.bands)
            EXPECT_LE(band, std::max(c.budget, sliced.shelf.width)) << c.budget;
        sliced.scenes.draw();
        EXPECT_EQ(sliced.shelf.uploaded.size(), 1u) << "drawing found it resident";

        // A second, separate world loads the same image by drawing alone. Both number their
        // textures from 100, so the two lists can be compared directly.
        Arriving oneGo(false);
        oneGo.shelf.states[oneGo.small] = State::Ready;
        oneGo.scenes.draw();
        EXPECT_EQ(sliced.renderer.drawn, oneGo.renderer.drawn);
        EXPECT_EQ(oneGo.shelf.bands, std::vector<std::int64_t>{5000}) << "drawing loads in one go";
    }
}

TEST(ArrivingArt, StandbyArtUploadsInSlicesAfterAScenesFirstFrameAndStaysThroughSceneChanges) {
    Arriving a(false);
    a.fx.assets.keepOnStandby({"station/bowl"});
    a.fx.world().registerScene("Empty", [](World&) {});
    a.shelf.states[a.small] = State::Ready;
    // The scene with the bowl was loaded but never drawn, so nothing has been uploaded when it is
    // replaced.
    EXPECT_TRUE(a.fx.world().loadSceneNow("Empty"));
    a.scenes.draw();
    EXPECT_TRUE(a.shelf.bands.empty()) << "a scene's first frame is left alone";
    // The empty scene does not use the sprite, so only the standby list can cause this upload.
    // Drawing frames is what moves it along.
    while (a.shelf.uploaded.empty())
        a.scenes.draw();
    // No slice may go over 1 << 20, which is 1048576 pixels.
    for (const std::int64_t band : a.shelf.bands)
        EXPECT_LE(band, std::int64_t{1} << 20);
    EXPECT_TRUE(a.fx.world().loadSceneNow("Bowl"));
    a.scenes.draw();
    EXPECT_EQ(a.shelf.uploaded.size(), 1u) << "found on the GPU";
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{100});
    // A page that is not on standby would be freed by this change of scene.
    EXPECT_TRUE(a.fx.world().loadSceneNow("Empty"));
    a.scenes.draw();
    EXPECT_TRUE(a.renderer.destroyed.empty()) << "kept while not drawn";
}

// Under a page's loading picture: a slice a frame, and the sprite counts as on its way until
// its image is whole.
TEST(ArrivingArt, BoundedDrawingLoadsLeaveASpriteOutUntilItsImageIsWhole) {
    Arriving a(false);
    a.shelf.states[a.small] = State::Ready;
    // Drawing may now upload 2000 pixels a frame. The first two frames fill 20 rows each; the
    // third fills the last 10 and already shows the sprite.
    a.fx.assets.boundWantedLoads(2000);
    for (int frame = 0; frame < 2; ++frame) {
        a.scenes.draw();
        EXPECT_TRUE(a.renderer.drawn.empty()) << frame;
        EXPECT_TRUE(a.fx.assets.anyArriving()) << frame;
    }
    a.scenes.draw();
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{100});
    EXPECT_FALSE(a.fx.assets.anyArriving());
    EXPECT_EQ(a.shelf.bands, (std::vector<std::int64_t>{2000, 2000, 1000}));
}

TEST(ArrivingArt, OnlyWholeFramesAreDrawnWhenAskedTo) {
    Arriving a(false);
    a.shelf.states[a.small] = State::Ready;
    a.fx.assets.boundWantedLoads(2000);
    // Goes a step further than leaving the sprite out: the renderer gets no frame at all while
    // something is missing. draw() must still be called, as it carries the upload on.
    a.scenes.drawWholeFramesOnly(true);
    a.scenes.draw();
    a.scenes.draw();
    EXPECT_EQ(a.renderer.frames, 0);
    a.scenes.draw();
    EXPECT_EQ(a.renderer.frames, 1);
    EXPECT_EQ(a.renderer.drawn, std::vector<platform::TextureId>{100});
}

TEST(ArrivingArt, PreloadingWaitsForWhatIsOnItsWayAndPassesOverWhatFailed) {
    Arriving a(false);
    // An image on its way gives false and is hurried, so a caller can simply ask again later.
    EXPECT_FALSE(a.fx.assets.preload({"station/bowl"}, 1000));
    EXPECT_EQ(a.shelf.hurried, std::vector<std::string>{a.small});
    a.shelf.states[a.small] = State::Failed;
    // Neither a failed image nor an unknown name can ever become ready, so both count as done.
    // Otherwise a loop like the ones above would not end.
    EXPECT_TRUE(a.fx.assets.preload({"station/bowl", "not/a_sprite"}, 1000));
    EXPECT_EQ(a.fx.assets.takeImageErrors(), std::vector<std::string>{a.small + ": the server answered 404"});
}

TEST(ArrivingArt, ASmallScreenWaitsForTheTierInUseOnly) {
    Arriving a(true);
    // For 72 the tier in use is enough. The sharper page is also on its way, but it is neither
    // waited for nor hurried.
    EXPECT_FALSE(a.fx.assets.readyFor({"station/bowl"}, 72));
    EXPECT_EQ(a.shelf.hurried, std::vector<std::string>{a.small});
    a.shelf.states[a.small] = State::Ready;
    EXPECT_TRUE(a.fx.assets.readyFor({"station/bowl"}, 72));
    EXPECT_FLOAT_EQ(a.fx.assets.tierScale(), 0.5f);
}

TEST(ArrivingArt, ASoundOnItsWayIsSilentWithNoErrorAndLoadsOnceItIsAFile) {
    Arriving a(false);
    const std::string pop = a.fx.assets.path("sounds/pop.ogg");
    a.shelf.states[pop] = State::Coming;
    // 0 means there is no clip. It must not be remembered as the answer for this name, since the
    // same call has to succeed below.
    EXPECT_EQ(a.fx.world().audio().clip("pop"), 0u);
    EXPECT_TRUE(a.fx.audioDevice.loadedPaths.empty());
    EXPECT_EQ(a.shelf.hurried.back(), pop);
    EXPECT_FALSE(a.fx.logged(LogLevel::Error, "pop"));

    // The file is written before the shelf drops its entry, so the sound is always to be found in
    // one place or the other.
    a.fx.writeAsset("sounds/pop.ogg", "ogg bytes");
    a.shelf.states.erase(pop); // written into the folder: the shelf lets go of it
    EXPECT_NE(a.fx.world().audio().clip("pop"), 0u);
    EXPECT_EQ(a.fx.audioDevice.loadedPaths, std::vector<std::string>{pop});
}

// The menu's tune on a first visit is still downloading when the menu wakes: it starts the
// moment it arrives, once, while a one-off sound that was late stays unplayed.
TEST(ArrivingArt, ALoopingTuneOnItsWayStartsWhenItArrivesAndAOneOffSoundDoesNot) {
    Arriving a(false);
    for (const char* name : {"tune", "pop"})
        a.shelf.states[a.fx.assets.path(std::string("sounds/") + name + ".ogg")] = State::Coming;
    auto& tune = a.fx.world().createNode("music").addComponent<SoundSource>();
    tune.setClip("tune");
    tune.setLoop(true);
    tune.setMusic(true);
    // Unlike the tune, this source is set neither to loop nor as music.
    auto& pop = a.fx.world().createNode("pop").addComponent<SoundSource>();
    pop.setClip("pop");
    tune.play();
    pop.play();
    // Both were told to play, but neither file is here, so the device must not have been asked for
    // anything.
    a.fx.step(3);
    EXPECT_TRUE(a.fx.audioDevice.played.empty());

    for (const char* name : {"tune", "pop"}) {
        a.fx.writeAsset(std::string("sounds/") + name + ".ogg", "ogg bytes");
        a.shelf.states.erase(a.fx.assets.path(std::string("sounds/") + name + ".ogg"));
    }
    // Several steps, so that a tune started again in each frame would show up as more than one
    // entry.
    a.fx.step(3);
    // Stops the test here if nothing was played, as the next line reads the first entry.
    ASSERT_EQ(a.fx.audioDevice.played.size(), 1u);
    EXPECT_TRUE(a.fx.audioDevice.played[0].loop);
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_FALSE(pop.isPlaying());
}

TEST(ArrivingArt, ATuneStoppedWhileOnItsWayStaysSilentWhenItArrives) {
    Arriving a(false);
    const std::string path = a.fx.assets.path("sounds/tune.ogg");
    a.shelf.states[path] = State::Coming;
    auto& tune = a.fx.world().createNode("music").addComponent<SoundSource>();
    tune.setClip("tune");
    tune.setLoop(true);
    tune.play();
    // The source is not sounding yet, so stop() has to cancel the waiting start. Otherwise the
    // tune would begin after it was turned off.
    tune.stop();
    a.fx.writeAsset("sounds/tune.ogg", "ogg bytes");
    a.shelf.states.erase(path);
    a.fx.step(3);
    EXPECT_TRUE(a.fx.audioDevice.played.empty());
}

} // namespace
} // namespace lg::test
