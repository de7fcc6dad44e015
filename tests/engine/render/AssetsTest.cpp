/*
 * Checks how the atlas, its images, the font and the sorting layers are read from an asset folder,
 * uploaded as textures and freed again. A fixture gives each engine a folder of small files, and
 * the tests look at the results, the error text or the log. A recording renderer replaces the
 * graphics device and hands out ids counting from 1, so an id or the upload list tells which image
 * was loaded and when. The scene tests keep one order: useRenderer, loadSceneNow, then draw, the
 * step in which images load, are freed or come back after a device loss.
 */
#include "engine/render/Assets.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/headless/PngCodec.h"
#include "tests/engine/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// A grey PNG of that size.
std::string image(int width, int height) {
    // Four bytes per pixel, all 0x80, so alpha is half as well. The size is multiplied in int
    // before the cast, which is enough for the small images here: 1000 by 500 gives 2,000,000
    // bytes.
    const platform::Image grey{width, height,
                               std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 0x80)};
    const std::vector<std::uint8_t> png = platform::encodePng(grey);
    return {png.begin(), png.end()};
}

// A PNG signature and header of that size with no pixel data after it.
std::string pngHeaderOnly(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes; built from the pointer alone, the string would
    // stop at the first one and be empty. The chunk length 0x0d is 13: two four-byte sizes plus
    // the five bytes added after them.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers high byte first, so 1000 (0x3e8) is appended as 00 00 03 e8.
    for (int value : {width, height})
        for (int shift : {24, 16, 8, 0})
            png += static_cast<char>((value >> shift) & 0xff);
    // Bit depth 8 and colour type 6 (RGBA), then three zero bytes for the methods. The letters
    // CRC! only fill the four bytes of the checksum and are not computed from the chunk.
    png += std::string("\x08\x06\0\0\0", 5) + "CRC!";
    png += std::string("\0\0\0\0IEND", 8) + "CRC!";
    return png;
}

// Covers both kinds of sprite: a packed one gives a page and a pixel rectangle, a repeating one
// names an image of its own. "fx/dot" leaves out its pivot to bring out the default. The sky is
// declared as 800 by 400 although the image written for it is 8 by 4, so a size taken from the
// image instead of the atlas would show.
const char* kAtlas = R"({"pages": ["atlas0.png"], "pixelsPerUnit": 200,
  "sprites": {
    "station/bowl": {"page": 0, "x": 100, "y": 50, "w": 300, "h": 150, "pivot": [0.5, 0]},
    "fx/dot": {"page": 0, "x": 0, "y": 0, "w": 20, "h": 20},
    "bg/sky": {"repeat": true, "file": "sky.png", "w": 800, "h": 400}}})";

// Keeps a record of what the assets and the scene renderer ask of a device, without drawing. The
// lists of made and destroyed textures grow over the recorder's whole life, so their counts are
// totals and not per frame.
class TextureRecorder : public platform::Renderer {
  public:
    struct Made {
        int width, height;
        bool repeat;
    };
    platform::TextureId createTexture(int width, int height, const std::uint8_t*, bool repeat) override {
        // The id is the list's length after the push, so the texture with an id is made[id - 1].
        // Nothing is taken out on destroy, so an id is not used twice, and 0 stays free to mean no
        // texture.
        made.push_back({width, height, repeat});
        return static_cast<platform::TextureId>(made.size());
    }
    void destroyTexture(platform::TextureId id) override { destroyed.push_back(id); }
    void drawFrame(const platform::FrameView&, const std::vector<platform::Vertex>&,
                   const std::vector<platform::DrawBatch>& batches) override {
        // Cleared first, so the list tells of the latest frame alone, with one entry per batch in
        // drawing order.
        drawnTextures.clear();
        for (const platform::DrawBatch& batch : batches)
            drawnTextures.push_back(batch.texture);
    }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    std::uint32_t textureGeneration() const override { return generation; }
    std::uint32_t generation = 0; // moved on by a test: the device lost every texture
    std::vector<Made> made;
    std::vector<platform::TextureId> destroyed;
    std::vector<platform::TextureId> drawnTextures;
};

// The page must really be 1000 by 500: the atlas gives no page sizes, and the texture coordinates
// expected below are fractions of that size.
void writeGoodAtlas(const std::string& root) {
    EngineFixture::writeFile(root, "atlas.json", kAtlas);
    EngineFixture::writeFile(root, "atlas0.png", image(1000, 500));
    EngineFixture::writeFile(root, "sky.png", image(8, 4));
}

TEST(Assets, ReadsPackedAndRepeatingSprites) {
    EngineFixture fx{writeGoodAtlas};
    ASSERT_TRUE(fx.assets.ok()) << fx.assets.error();
    const Sprite* bowl = fx.assets.sprite("station/bowl");
    ASSERT_NE(bowl, nullptr);
    // The rectangle over the page size: 100/1000 and 50/500 for the near corner, (100 + 300)/1000
    // and (50 + 150)/500 for the far one.
    EXPECT_FLOAT_EQ(bowl->u0, 0.1f);
    EXPECT_FLOAT_EQ(bowl->v0, 0.1f);
    EXPECT_FLOAT_EQ(bowl->u1, 0.4f);
    EXPECT_FLOAT_EQ(bowl->v1, 0.4f);
    EXPECT_EQ(bowl->size, (Vec2{1.5f, 0.75f})) << "page pixels over pixelsPerUnit";
    EXPECT_EQ(bowl->pivot, (Vec2{0.5f, 0}));
    // A sprite without a pivot in the atlas gets its centre.
    EXPECT_EQ(fx.assets.sprite("fx/dot")->pivot, (Vec2{0.5f, 0.5f}));
    const Sprite* sky = fx.assets.sprite("bg/sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->repeat);
    // 800 and 400 over the 200 pixels per unit, so the 8 by 4 image has no say in the size.
    EXPECT_EQ(sky->size, (Vec2{4, 2}));
    EXPECT_EQ(fx.assets.sprite("station/cup"), nullptr);
    // The names come back sorted, not in the order of the atlas, which lists the bowl first.
    EXPECT_EQ(fx.assets.spriteNames(), (std::vector<std::string>{"bg/sky", "fx/dot", "station/bowl"}));
}

TEST(Assets, UploadGivesSpritesTheirPagesAndRepeatingOnesTheirOwnTexture) {
    EngineFixture fx{writeGoodAtlas};
    TextureRecorder renderer;
    // Uploads every image in one go, drawn or not, unlike the scene tests, where drawing decides.
    // Pages come before repeating images, so the page gets id 1 and the sky id 2.
    ASSERT_TRUE(fx.assets.uploadTextures(renderer)) << fx.assets.error();
    ASSERT_EQ(renderer.made.size(), 2u) << "one page and the sky; no font in this folder";
    EXPECT_EQ(renderer.made[0].width, 1000);
    EXPECT_FALSE(renderer.made[0].repeat);
    EXPECT_TRUE(renderer.made[1].repeat);
    EXPECT_EQ(fx.assets.sprite("station/bowl")->texture, 1u);
    EXPECT_EQ(fx.assets.sprite("fx/dot")->texture, 1u);
    EXPECT_EQ(fx.assets.sprite("bg/sky")->texture, 2u);
}

// The game's baked font, from the built asset folder.
const std::string kBuiltFont = std::string(LG_ASSET_DIR) + "/" + Assets::kFontFile;

// An engine whose asset folder holds the game's font.
class AssetsWithFont : public ::testing::Test {
  protected:
    // Runs after the fixture has been built, so the font arrives in a folder the assets already
    // know; the tests pass because the font file is opened later. The directory has to be made
    // first, as copy_file does not create one.
    void SetUp() override {
        std::filesystem::create_directories(fx.assets.path("fonts"));
        std::filesystem::copy_file(kBuiltFont, fx.assets.path(Assets::kFontFile));
    }

    EngineFixture fx;
};

TEST_F(AssetsWithFont, UploadReadsTheFontWhenItIsThere) {
    TextureRecorder renderer;
    ASSERT_TRUE(fx.assets.uploadTextures(renderer));
    ASSERT_EQ(renderer.made.size(), 1u);
    ASSERT_NE(fx.assets.font(), nullptr);
    EXPECT_EQ(fx.assets.font()->texture(), 1u);
}

TEST_F(AssetsWithFont, AFontReadOnAWorkerThreadIsTheOneDrawingGets) {
    fx.assets.readFontSoon();
    // Called straight after the request, so it has to give the finished font and not null while
    // the worker is still reading.
    const Font* font = fx.assets.font();
    ASSERT_NE(font, nullptr) << fx.assets.fontError();
    EXPECT_TRUE(font->glyph(U'A').visible());
    EXPECT_EQ(fx.assets.font(), font) << "read once";

    // A second engine without a font file: the failed read shows as a null font and an error
    // naming the file, not as a crash or an exception on the worker.
    EngineFixture without;
    without.assets.readFontSoon();
    EXPECT_EQ(without.assets.font(), nullptr);
    EXPECT_NE(without.assets.fontError().find(Assets::kFontFile), std::string::npos)
        << without.assets.fontError();
}

TEST(Assets, AnImageThatCannotBeDecodedFailsTheUploadNamingIt) {
    EngineFixture fx{[](const std::string& root) {
        writeGoodAtlas(root);
        // Overwrites the good sky. The atlas itself states the sky's size, so the damage shows in
        // the upload.
        EngineFixture::writeFile(root, "sky.png", "not an image");
    }};
    TextureRecorder renderer;
    EXPECT_FALSE(fx.assets.uploadTextures(renderer));
    EXPECT_NE(fx.assets.error().find("sky.png"), std::string::npos) << fx.assets.error();
}

// Two scenes: "Bowl" shows the bowl (page 0), "Sky" the sky (its own image).
void addScenes(EngineFixture& fx) {
    for (const char* sprite : {"station/bowl", "bg/sky"}) {
        // Compares through std::string because two const char pointers would be compared by
        // address. The lambda copies the pointer, which stays valid as it points to a string
        // literal, so the scene can be built long after this loop.
        fx.world().registerScene(sprite == std::string("bg/sky") ? "Sky" : "Bowl", [sprite](World& world) {
            world.createNode("shown").addComponent<SpriteRenderer>().setSprite(world.assets().sprite(sprite));
        });
    }
}

TEST(Assets, AScenesImagesLoadWhenFirstDrawnAndTheNextSceneFreesWhatItDoesNotDraw) {
    EngineFixture fx{writeGoodAtlas};
    addScenes(fx);
    TextureRecorder renderer;
    // From here on the assets have a renderer to load into on demand. With no font in the folder,
    // this call makes no texture.
    fx.assets.useRenderer(renderer);
    SceneRenderer scenes(fx.world(), fx.assets, renderer);
    ASSERT_TRUE(fx.world().loadSceneNow("Bowl"));
    EXPECT_TRUE(renderer.made.empty()) << "nothing loads before it is drawn";
    scenes.draw();
    ASSERT_EQ(renderer.made.size(), 1u);
    EXPECT_EQ(renderer.made[0].width, 1000) << "the page, not the sky";
    EXPECT_EQ(renderer.drawnTextures, std::vector<platform::TextureId>{1});
    scenes.draw();
    EXPECT_EQ(renderer.made.size(), 1u) << "loaded once";

    ASSERT_TRUE(fx.world().loadSceneNow("Sky"));
    // Drawing the new scene loads the sky as id 2 and then lets go of the page, which this frame
    // did not use. The sprite stays valid and only its texture goes back to 0.
    scenes.draw();
    EXPECT_EQ(renderer.made.size(), 2u);
    EXPECT_EQ(renderer.destroyed, std::vector<platform::TextureId>{1}) << "the page is freed";
    EXPECT_EQ(fx.assets.sprite("station/bowl")->texture, 0u);
    EXPECT_EQ(fx.assets.residentImages(), 1u);

    ASSERT_TRUE(fx.world().loadSceneNow("Bowl"));
    scenes.draw();
    EXPECT_EQ(renderer.made.size(), 3u) << "back again, the page loads again";
    // The reloaded page is the third texture made, and the sprite takes its new id.
    EXPECT_EQ(fx.assets.sprite("station/bowl")->texture, 3u);
}

TEST(Assets, TexturesTheDeviceLostLoadAgainInTheNextFrameWithoutFreeingTheGoneIds) {
    EngineFixture fx{writeGoodAtlas};
    addScenes(fx);
    TextureRecorder renderer;
    fx.assets.useRenderer(renderer);
    SceneRenderer scenes(fx.world(), fx.assets, renderer);
    ASSERT_TRUE(fx.world().loadSceneNow("Bowl"));
    scenes.draw();
    ASSERT_EQ(renderer.made.size(), 1u);

    // A changed generation says that every id handed out before is gone. The next draw has to
    // notice this before it gathers its batches, or the frame would still use id 1.
    renderer.generation = 1;
    scenes.draw();
    ASSERT_EQ(renderer.made.size(), 2u) << "the page loads again";
    EXPECT_EQ(renderer.made[1].width, 1000);
    EXPECT_EQ(renderer.drawnTextures, std::vector<platform::TextureId>{2}) << "drawn in that same frame";
    EXPECT_EQ(fx.assets.sprite("station/bowl")->texture, 2u);
    EXPECT_TRUE(renderer.destroyed.empty()) << "the old id went with the device";
    scenes.draw();
    EXPECT_EQ(renderer.made.size(), 2u) << "once per loss";

    // A page resident but not drawn now is not loaded until it is drawn again.
    ASSERT_TRUE(fx.world().loadSceneNow("Sky"));
    scenes.draw();
    // Second loss, now with only the sky resident. The uploads so far are the page, the page again
    // and the sky, so the reload after this loss is made[3].
    renderer.generation = 2;
    scenes.draw();
    ASSERT_EQ(renderer.made.size(), 4u);
    EXPECT_EQ(renderer.made[3].width, 8) << "the sky, not the bowl's page";
    EXPECT_EQ(fx.assets.residentImages(), 1u);
}

TEST(Assets, TheFontUploadsAgainWhenTheDeviceLostItsTextures) {
    EngineFixture fx;
    std::filesystem::create_directories(fx.assets.path("fonts"));
    std::filesystem::copy_file(kBuiltFont, fx.assets.path(Assets::kFontFile));
    TextureRecorder renderer;
    fx.assets.useRenderer(renderer);
    // The font is uploaded as soon as a renderer is set, without waiting for a draw as images do.
    ASSERT_EQ(renderer.made.size(), 1u);
    fx.assets.dropLostTextures();
    EXPECT_EQ(renderer.made.size(), 1u) << "nothing was lost";
    renderer.generation = 1;
    // Compares generations and uploads the font again at once, so the second texture is there
    // without a frame being drawn.
    fx.assets.dropLostTextures();
    ASSERT_EQ(renderer.made.size(), 2u);
    EXPECT_EQ(renderer.made[1].width, renderer.made[0].width);
    EXPECT_EQ(fx.assets.font()->texture(), 2u);
}

TEST(Assets, ABrokenPageIsOneErrorLineNamingTheFileAndTheRestStillDraws) {
    EngineFixture fx{[](const std::string& root) {
        writeGoodAtlas(root);
        // Its header still reads, so the atlas loads; the pixels do not.
        EngineFixture::writeFile(root, "atlas0.png", pngHeaderOnly(1000, 500));
    }};
    addScenes(fx);
    ASSERT_TRUE(fx.assets.ok()) << fx.assets.error();
    TextureRecorder renderer;
    fx.assets.useRenderer(renderer);
    SceneRenderer scenes(fx.world(), fx.assets, renderer);
    ASSERT_TRUE(fx.world().loadSceneNow("Bowl"));
    // Added to the loaded Bowl scene, so one frame needs both the broken page and a good image.
    fx.world().createNode("sky").addComponent<SpriteRenderer>().setSprite(fx.assets.sprite("bg/sky"));
    // Several frames, because a failed page must be remembered: trying it again on each draw would
    // log the error three times.
    for (int frame = 0; frame < 3; ++frame)
        scenes.draw();
    int errors = 0;
    for (const LogLine& line : fx.logLines)
        if (line.level == LogLevel::Error) {
            ++errors;
            // rfind with position 0 is a starts-with test, so the line must begin with the full
            // path of the page.
            EXPECT_EQ(line.text.rfind(fx.assets.path("atlas0.png") + ": cannot decode the image", 0), 0u)
                << line.text;
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(renderer.made.size(), 1u) << "the sky still loads";
}

// At start (the page was never there) and later (it went while the game ran): one error line
// naming the page, its sprites white (no texture), the others drawn as ever.
TEST(Assets, AMissingPageDrawsItsSpritesWhiteWithOneErrorLineNamingIt) {
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "missing at start" : "gone later");
        EngineFixture fx{[atStart](const std::string& root) {
            writeGoodAtlas(root);
            // Removed before the assets are built, so even reading the atlas has to manage without
            // the page. The other round removes it afterwards, when its header has been read but
            // its pixels have not.
            if (atStart) std::filesystem::remove(std::filesystem::path(root) / "atlas0.png");
        }};
        ASSERT_TRUE(fx.assets.ok()) << fx.assets.error();
        ASSERT_NE(fx.assets.sprite("station/bowl"), nullptr);
        if (!atStart) std::filesystem::remove(fx.assets.path("atlas0.png"));
        addScenes(fx);
        TextureRecorder renderer;
        fx.assets.useRenderer(renderer);
        SceneRenderer scenes(fx.world(), fx.assets, renderer);
        ASSERT_TRUE(fx.world().loadSceneNow("Bowl"));
        fx.world().createNode("sky").addComponent<SpriteRenderer>().setSprite(fx.assets.sprite("bg/sky"));
        for (int frame = 0; frame < 3; ++frame)
            scenes.draw();
        std::vector<std::string> errors;
        for (const LogLine& line : fx.logLines)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        // Counts the errors of the whole run, start included: a page missing from the beginning
        // must not be reported once on reading and again on drawing.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(fx.assets.path("atlas0.png") + ": ", 0), 0u) << errors[0];
        EXPECT_EQ(fx.assets.texture(*fx.assets.sprite("station/bowl")), 0u) << "drawn white";
        EXPECT_EQ(renderer.made.size(), 1u) << "the sky still loads";
    }
}

TEST(Assets, TheTierIsTheSmallestWithTheTexelsTheScreenShows) {
    EngineFixture fx{[](const std::string& root) {
        // At 200 pixels per unit the "2x" folder holds 200 texels per unit and the "1x" folder, at
        // scale 0.5, holds 100. The larger tier is listed first here and last in the next test, so
        // the choice cannot rest on the order.
        EngineFixture::writeFile(root, "atlas.json", R"({"pages": ["atlas0.png"], "pixelsPerUnit": 200,
          "tiers": [{"folder": "2x", "scale": 1}, {"folder": "1x", "scale": 0.5}],
          "sprites": {"station/bowl": {"page": 0, "x": 100, "y": 50, "w": 300, "h": 150}}})");
        EngineFixture::writeFile(root, "1x/atlas0.png", image(500, 250));
        EngineFixture::writeFile(root, "2x/atlas0.png", image(1000, 500));
    }};
    ASSERT_TRUE(fx.assets.ok()) << fx.assets.error();
    EXPECT_FLOAT_EQ(fx.assets.sprite("station/bowl")->u1, 0.4f) << "uv against the full-size page";
    const struct {
        float screenPixelsPerUnit;
        int pageWidth;
    } cases[] = {{72, 500}, {100, 500}, {108, 1000}, {400, 1000}};
    for (const auto& c : cases) {
        fx.assets.chooseTier(c.screenPixelsPerUnit);
        TextureRecorder renderer;
        ASSERT_TRUE(fx.assets.uploadTextures(renderer));
        ASSERT_EQ(renderer.made.size(), 1u);
        EXPECT_EQ(renderer.made[0].width, c.pageWidth) << c.screenPixelsPerUnit << " px per unit";
        // A frame number past the current one makes every image count as unused, so all are freed.
        // Without this the page would stay resident and the next case, with a new renderer, would
        // not upload it at its own tier.
        fx.assets.releaseUnused(fx.assets.drawFrame() + 1);
    }
}

TEST(Assets, ATierThisBuildDidNotShipIsNotChosen) {
    EngineFixture fx{[](const std::string& root) {
        EngineFixture::writeFile(root, "atlas.json", R"({"pages": ["atlas0.png"],
          "tiers": [{"folder": "1x", "scale": 0.5}, {"folder": "2x", "scale": 1}],
          "sprites": {"station/bowl": {"page": 0, "x": 100, "y": 50, "w": 300, "h": 150}}})");
        // Only the half-size page exists. Its 500 pixels over the scale 0.5 give a full width of
        // 1000, and 400/1000 is the expected 0.4.
        EngineFixture::writeFile(root, "1x/atlas0.png", image(500, 250));
    }};
    ASSERT_TRUE(fx.assets.ok()) << fx.assets.error();
    EXPECT_FLOAT_EQ(fx.assets.sprite("station/bowl")->u1, 0.4f)
        << "the page size from the smaller tier, scaled";
    // 400 would call for the "2x" tier, but its folder is absent, so the scale stays at 0.5.
    fx.assets.chooseTier(400);
    EXPECT_FLOAT_EQ(fx.assets.tierScale(), 0.5f);
}

TEST(Assets, SortingLayersComeFromTheProjectFile) {
    EngineFixture fx{[](const std::string& root) {
        EngineFixture::writeFile(root, "project.json",
                                 R"({"sortingLayers": ["Background", "Default", "UI"]})");
    }};
    EXPECT_EQ(fx.assets.sortingLayers(), (std::vector<std::string>{"Background", "Default", "UI"}));
    // A layer's number is its position in the list, counted from 0; an unknown name gives -1.
    EXPECT_EQ(fx.assets.sortingLayer("UI"), 2);
    EXPECT_EQ(fx.assets.sortingLayer("Nope"), -1);

    // An empty folder is no error: there are no sprites, and "Default" is the one layer.
    EngineFixture bare;
    EXPECT_TRUE(bare.assets.ok());
    EXPECT_EQ(bare.assets.sortingLayers(), std::vector<std::string>{"Default"});
    EXPECT_TRUE(bare.assets.spriteNames().empty());
}

struct BadFileCase {
    const char* what;
    const char* file;
    std::string contents;
    const char* message; // after "<root>/<file>: "
};

TEST(Assets, BadFilesAreOneErrorNamingTheFileAndThePlace) {
    const BadFileCase cases[] = {
        {"syntax", "atlas.json", "{\"pages\": [\n  \"atlas0.png\",,\n]}", "line 2, column 16: "},
        {"huge number", "atlas.json", R"({"pixelsPerUnit": 1e400})",
         "line 1, column 19: number overflow parsing '1e400'"},
        {"deep", "atlas.json", "{\"pages\": " + std::string(100000, '['),
         "line 1, column 74: nested deeper than 64 levels"},
        {"no pages", "atlas.json", R"({"sprites": {}})", "/: missing \"pages\""},
        {"page index", "atlas.json",
         R"({"pages": ["atlas0.png"], "sprites": {"a/b": {"page": 1, "x": 0, "y": 0, "w": 1, "h": 1}}})",
         "/sprites/\"a/b\"/page: expected a page index below 1"},
        {"outside its page", "atlas.json",
         R"({"pages": ["atlas0.png"], "sprites": {"a/b": {"page": 0, "x": 990, "y": 0, "w": 20, "h": 1}}})",
         "/sprites/\"a/b\": lies outside its page of 1000x500 pixels"},
        {"bad pivot", "atlas.json",
         R"({"pages": ["atlas0.png"], "sprites": {"a/b": {"page": 0, "x": 0, "y": 0, "w": 1, "h": 1, "pivot": 3}}})",
         "/sprites/\"a/b\"/pivot: expected [x, y]"},
        {"repeat without file", "atlas.json",
         R"({"pages": [], "sprites": {"sky": {"repeat": true, "w": 1, "h": 1}}})",
         "/sprites/\"sky\": missing \"file\""},
        {"page sizes short", "atlas.json", R"({"pages": ["atlas0.ppm"], "pageSizes": [], "sprites": {}})",
         "/pageSizes: lists 0 sizes for 1 pages"},
        {"page size not a pair", "atlas.json",
         R"({"pages": ["atlas0.ppm"], "pageSizes": [[4]], "sprites": {}})", "/pageSizes/0: expected [w, h]"},
        {"layer twice", "project.json", R"({"sortingLayers": ["Default", "UI", "Default"]})",
         "/sortingLayers/2: layer \"Default\" is listed twice"},
        {"no layers", "project.json", R"({"sortingLayers": []})", "/sortingLayers: lists no layer"},
        {"layer not a string", "project.json", R"({"sortingLayers": ["Default", 4]})",
         "/sortingLayers/1: expected a non-empty string"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture fx{[&c](const std::string& root) {
            EngineFixture::writeFile(root, "atlas0.png", image(1000, 500));
            EngineFixture::writeFile(root, c.file, c.contents);
        }};
        EXPECT_FALSE(fx.assets.ok());
        std::string expected = fx.assets.path(c.file) + ": " + c.message;
        // Only the beginning is compared, as the syntax case leaves the parser's own wording after
        // the position open.
        EXPECT_EQ(fx.assets.error().substr(0, expected.size()), expected) << fx.assets.error();
        // A faulty atlas leaves no sprites behind, not even those read before the fault.
        EXPECT_TRUE(fx.assets.spriteNames().empty() || std::string(c.file) == "project.json");
        EXPECT_FALSE(fx.assets.sortingLayers().empty()) << "drawing keeps at least the Default layer";
    }
}

TEST(Assets, ABrokenAtlasStillReadsTheSortingLayers) {
    EngineFixture fx{[](const std::string& root) {
        // The atlas failing must not stop the project file from being read, as the layers are
        // needed for sorting whatever the sprites do.
        EngineFixture::writeFile(root, "atlas.json", "{");
        EngineFixture::writeFile(root, "project.json", R"({"sortingLayers": ["Default", "UI"]})");
    }};
    EXPECT_FALSE(fx.assets.ok());
    EXPECT_NE(fx.assets.error().find("atlas.json"), std::string::npos);
    EXPECT_EQ(fx.assets.sortingLayer("UI"), 1);
}

} // namespace
} // namespace lg::test
