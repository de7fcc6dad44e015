#pragma once

#include "engine/core/StringTable.h"
#include "engine/render/Font.h"
#include "engine/render/Materials.h"
#include "engine/render/Sprite.h"
#include "platform/Platform.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The built asset folder: the packed sprite atlas, sorting layers (project.json), sound files,
// the string tables (strings/TAG.json) and the baked font. Sprite metadata loads without a GPU; textures
// upload when a renderer is given.
//
// atlas.json, written by the atlas packer:
//   {"pages": ["atlas0.png", ...], "pixelsPerUnit": 200, "premultiplied": true,
//    "tiers": [{"folder": "1x", "scale": 0.5}, {"folder": "2x", "scale": 1}],
//    "sprites": {"station/bowl": {"page": 0, "x": 0, "y": 0, "w": 300, "h": 180,
//                                 "pivot": [0.5, 0.5]},
//                "bg/sky": {"repeat": true, "file": "sky.png", "w": 3840, "h": 2160}}}
// x, y, w, h are page pixels, y from the top; a sprite's world size is w, h / pixelsPerUnit.
// A sprite with "repeat": true is kept out of the pages in its own image ("file") so it can
// tile; so is one too big for a page, shrunk to fit in its file ("repeat" false or absent).
// Tiers are the same pages and own images at other sizes, each in its folder ("scale" against
// pixelsPerUnit); without "tiers" the images lie beside atlas.json at full size. Pixels are
// premultiplied by alpha when "premultiplied" is true, else they are premultiplied on loading.
// No atlas.json means no sprites; no project.json means the one layer "Default".
//
// Images load when drawing first needs them (texture()), so a scene uploads only the pages it
// shows, and releaseUnused() frees those the next scene no longer draws.
class Assets {
  public:
    // Each language has its own baked font, with its own characters and English's (the words
    // beneath any it lacks), so a page downloads only the one its family reads.
    static std::string fontFile(std::string_view language); // "fonts/glyphs-TAG.lgf"
    static constexpr const char* kStringsFolder = "strings";
    struct PageSize {
        int width = 0, height = 0;
    };

    // Reads atlas.json and project.json below `root`; errors name the file and place.
    explicit Assets(std::string root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    const Sprite* sprite(std::string_view name) const;
    std::vector<std::string> spriteNames() const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Uploads every image and the font's glyphs at once; sprites get their texture ids.
    // False (and error() says why) when an image cannot be read.
    bool uploadTextures(platform::Renderer& renderer);

    // The renderer that images load into on demand; a font read already uploads now.
    void useRenderer(platform::Renderer& renderer);
    bool hasRenderer() const { return renderer_ != nullptr; }
    // When the renderer lost every texture since the last look (a page's GPU context came
    // back), forgets their ids: the images load again as drawing needs them, the font's glyphs
    // upload now and each listener re-makes its own textures. Called before a frame is gathered.
    void dropLostTextures();
    // `remake` runs after the textures were lost; the id is for removeTextureListener.
    int addTextureListener(std::function<void()> remake);
    void removeTextureListener(int id);
    // Picks the smallest tier with at least `pixelsPerUnit` texels per world unit (the
    // largest when none has); call before anything is drawn.
    void chooseTier(float pixelsPerUnit);
    float tierScale() const { return tiers_[tier_].scale; }
    // Marks the image under `sprite` used in this frame, and wanted when it is not resident;
    // its texture id (0 while not resident).
    platform::TextureId texture(const Sprite& sprite);
    // Decodes and uploads the wanted images; true when there were any, so the frame is
    // collected again with them (or without those still arriving).
    bool loadWanted();
    // How much of that a frame does (pixels, as preload counts them); the rest waits as art on
    // its way. Unbounded by default: a page bounds it while its loading picture still covers
    // the game, then lifts the bound.
    void boundWantedLoads(std::int64_t pixelsPerFrame) { wantedPixelsPerFrame_ = pixelsPerFrame; }
    void unboundWantedLoads() { wantedPixelsPerFrame_ = kWholeImage; }
    // Loads the images of these sprites ahead of their scene with about `pixels` of work (an
    // image read from a file counts whole, a downloaded one fills its texture in bands): true
    // once all are resident or broken. Called each frame under the loading screen, it spreads
    // the uploads over frames instead of holding up the scene's first one.
    bool preload(const std::vector<std::string>& spriteNames, std::int64_t pixels);
    // The same, saying also how many of those pixels it spent: 0 when none of the art could
    // be loaded now (all of it still on its way).
    struct Preloading {
        bool done = false;
        std::int64_t spent = 0;
    };
    Preloading preloadSome(const std::vector<std::string>& spriteNames, std::int64_t pixels);
    // Art every scene change shows (the loading screen's): once named, its images stay
    // resident, and drawing uploads them in slices in the frames after a scene's first
    // (standbyPreload), so no scene change waits on them.
    void keepOnStandby(std::vector<std::string> spriteNames) { standby_ = std::move(spriteNames); }
    bool hasStandby() const { return !standby_.empty(); }
    bool preloadStandby(std::int64_t pixels) { return preload(standby_, pixels); }
    // Where images arrive after the start (a page's downloads); nullptr reads files only.
    void useImageShelf(platform::ImageShelf* shelf) { shelf_ = shelf; }
    // True while the sprite's image is on its way: it is left out of the frame, not drawn white.
    bool arriving(const Sprite& sprite) const;
    // True while a file of the asset folder (a sound) is still downloading; asks for it first.
    bool fileArriving(const std::string& path);
    // True when some image drawn in the last frame, or the font asked for last, was still on
    // its way.
    bool anyArriving() const;
    // True when the images of these sprites can be drawn at once; asks for those that cannot.
    // Where the screen shows more texels per unit than the tier in use has and the shelf has a
    // sharper tier on its way, the images are waited for in that tier, which is then taken (the
    // images on screen keep theirs until the next scene's first frame, the others load again from
    // it). Call between scenes.
    bool readyFor(const std::vector<std::string>& spriteNames, float screenPixelsPerUnit);
    // True when readyFor would still take a sharper tier for this screen.
    bool takesSharperTier(float screenPixelsPerUnit) const { return tierFor(screenPixelsPerUnit) > tier_; }
    // Frees the images not drawn since `frame` (a value of drawFrame()) but those on standby,
    // and those of a tier left behind.
    void releaseUnused(std::uint64_t sinceFrame);
    std::uint64_t drawFrame() const { return drawFrame_; }
    void nextDrawFrame() { ++drawFrame_; }
    // Problems met loading images on demand since the last call, each once: "FILE: why".
    std::vector<std::string> takeImageErrors();
    // Where an image of the atlas ("atlas0.png", a sprite's own file) is in the chosen tier.
    std::string imagePath(const std::string& file) const;
    // How many images are resident now.
    std::size_t residentImages() const;

    // Index of a sorting layer by name (-1 when unknown) and the layer names in order.
    int sortingLayer(std::string_view name) const;
    const std::vector<std::string>& sortingLayers() const { return layers_; }

    Materials& materials() { return materials_; }
    const Materials& materials() const { return materials_; }

    // The current language's font, read on first use (and again after a language change);
    // nullptr while its file is on its way, or when it cannot be used (fontError() then says
    // why).
    const Font* font();
    // Starts reading the current language's font on a worker thread (where the platform has
    // threads), so it is ready by the time the window is; font() waits for it.
    void readFontSoon();
    // True while the language's font is still downloading; asks for it first.
    bool fontArriving(const std::string& language) { return fileArriving(path(fontFile(language))); }
    // True when the language's font file is here to read (not when it failed to download).
    bool fontHere(const std::string& language) const;
    const std::string& fontError() const { return fontError_; }

    // The words of the current language (English until setLanguage), with English beneath
    // for any key it lacks. A missing or broken table leaves the keys showing.
    const StringTable& strings();
    // Reads strings/TAG.json; on an error the language stays as it was.
    Result<void> setLanguage(const std::string& tag);
    const std::string& language() { return strings().language(); }

  private:
    struct Tier {
        std::string folder;
        float scale = 1;
    };
    // A page or a sprite's own image, resident while `texture` is not 0.
    struct Image {
        std::string file; // relative to a tier folder
        bool repeat = false;
        platform::TextureId texture = 0;
        bool broken = false;
        bool wanted = false;
        bool arriving = false;
        bool staleTier = false; // `texture` is of the tier left behind, still on screen
        bool current() const { return texture != 0 && !staleTier; }
        std::uint64_t lastUse = 0;
        std::vector<Sprite*> sprites;
    };

    static Image imageOf(std::string file, bool repeat);
    void loadAtlas();
    void loadTiers(const nlohmann::json& atlas);
    void loadProject();
    void loadPageSizes(const nlohmann::json& atlas, std::vector<PageSize>& sizes);
    bool shipped(std::size_t tier) const;
    std::size_t tierFor(float pixelsPerUnit) const;
    bool imagesReady(const std::vector<std::string>& spriteNames, std::size_t tier);
    // The image under the named sprite; nullptr for an unknown sprite or one without an image.
    Image* imageOfSprite(const std::string& name);
    void switchTier(std::size_t tier);
    // Work towards the image's texture, at most about `pixels` (a file's image whole); the
    // pixels spent.
    std::int64_t load(Image& image, std::int64_t pixels);
    std::int64_t loadFromShelf(Image& image, std::int64_t pixels);
    static constexpr std::int64_t kWholeImage = std::int64_t{1} << 40;
    std::string imagePath(const std::string& file, std::size_t tier) const;
    // The page's size in the packed atlas's pixels; {0, 0} for a page no tier has, which is
    // marked broken, with its error line.
    PageSize pageSize(Image& page);
    struct Decoded {
        std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, std::free};
        int width = 0, height = 0, channels = 0;
        std::string error;
    };
    struct ReadFont {
        std::unique_ptr<Font> font;
        std::string error;
    };
    static ReadFont readFont(const std::string& path);
    Result<StringTable> readTable(const std::string& tag) const;
    static Decoded decode(const std::string& path, bool premultiplied);
    bool upload(Image& image, const Decoded& decoded);
    void setTexture(Image& image, platform::TextureId id);
    void takeTexture(Image& image, platform::TextureId id);
    void uploadFont();
    void dropFont();
    void takeFont(ReadFont read, std::string_view language);
    std::string_view fontLanguage();

    std::string root_;
    std::string error_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::vector<Image> images_; // the pages first, by index, then the own images
    std::vector<Tier> tiers_{Tier{}};
    std::size_t tier_ = 0;
    bool premultiplied_ = false;
    platform::Renderer* renderer_ = nullptr;
    platform::ImageShelf* shelf_ = nullptr;
    std::uint32_t textureGeneration_ = 0; // the renderer's, when the ids were handed out
    std::vector<std::pair<int, std::function<void()>>> textureListeners_;
    int nextTextureListener_ = 1;
    std::uint64_t drawFrame_ = 1;
    std::vector<std::string> imageErrors_;
    std::vector<std::string> standby_;
    std::int64_t wantedPixelsPerFrame_ = kWholeImage;
    std::vector<std::string> layers_;
    float pixelsPerUnit_ = 200;
    Materials materials_;
    std::unique_ptr<Font> font_;
    std::future<ReadFont> fontReading_;
    std::string fontReadingLanguage_;
    std::string fontError_;
    std::string fontLanguage_; // whose font font_ and fontError_ are; "" before any was read
    bool fontArriving_ = false;
    std::optional<StringTable> strings_;
    std::shared_ptr<const StringTable> english_;
};

} // namespace lg
