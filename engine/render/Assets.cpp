/*
 * Reads the sprite atlas, sorting layers, fonts and string tables of one asset folder, and keeps
 * GPU textures in step with what is drawn. The constructor turns the JSON into sprites_ and
 * images_: a sprite holds an index into images_, and an image points back at its sprites, so that
 * setTexture can update both. Drawing asks texture(), which marks a missing image as wanted;
 * loadWanted then loads what was marked, within a pixel budget. Images come from the shelf when it
 * knows the file, else from disk, in the folder of the current tier.
 */
#include "engine/render/Assets.h"

#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"
#include "engine/core/Language.h"
#include "platform/PngHeader.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// Pages are PNG: no other decoder is compiled in to be fed a bad file.
#define STBI_ONLY_PNG
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <stdexcept>
#include <utility>

namespace lg {

namespace {

// The web build without threads bakes the font on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

using Json = nlohmann::json;

// A problem at a place in a JSON file; the constructor turns it into "FILE: PLACE: what".
struct JsonProblem : std::runtime_error {
    // Keeps the place apart from what(), because the file name is known only where the problem is
    // caught and the full line is put together there.
    JsonProblem(std::string where, const std::string& what)
        : std::runtime_error(what), place(std::move(where)) {}
    std::string place;
};

Json parseText(const std::string& text) {
    Json value;
    if (std::optional<JsonSyntaxError> error = parseJson(text, value))
        throw JsonProblem("line " + std::to_string(error->line) + ", column " + std::to_string(error->column),
                          error->problem);
    return value;
}

const Json& member(const Json& object, const std::string& place, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw JsonProblem(place, std::string("missing \"") + key + "\"");
    return *it;
}

const Json& objectAt(const Json& value, const std::string& place) {
    if (!value.is_object()) throw JsonProblem(place, "expected an object");
    return value;
}

const Json& arrayAt(const Json& value, const std::string& place) {
    if (!value.is_array()) throw JsonProblem(place, "expected an array");
    return value;
}

std::string stringAt(const Json& value, const std::string& place) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw JsonProblem(place, "expected a non-empty string");
    return value.get<std::string>();
}

// The minimum itself is accepted. The message prints it as a whole number, so a fractional minimum
// would be reported wrongly.
float numberAt(const Json& value, const std::string& place, float min) {
    if (!value.is_number()) throw JsonProblem(place, "expected a number");
    float number = value.get<float>();
    if (number < min) throw JsonProblem(place, "must be at least " + std::to_string(static_cast<int>(min)));
    return number;
}

bool boolAt(const Json& value, const std::string& place) {
    if (!value.is_boolean()) throw JsonProblem(place, "expected true or false");
    return value.get<bool>();
}

// Sprite names hold slashes, so a sprite's place quotes its name: /sprites/"station/bowl"/w.
std::string spritePlace(const std::string& name) {
    return "/sprites/\"" + name + "\"";
}

// Without a pivot the sprite turns about its centre. Negative values are refused, but there is no
// upper limit, so a pivot above 1, beyond the far edge, is accepted.
Vec2 pivotOf(const Json& sprite, const std::string& place) {
    auto it = sprite.find("pivot");
    if (it == sprite.end()) return {0.5f, 0.5f};
    if (!it->is_array() || it->size() != 2) throw JsonProblem(place + "/pivot", "expected [x, y]");
    return {numberAt((*it)[0], place + "/pivot/0", 0), numberAt((*it)[1], place + "/pivot/1", 0)};
}

using PageSize = Assets::PageSize;

// Straight alpha to premultiplied, for images an older build left unmultiplied.
void premultiply(std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Adding 127 before dividing rounds to the nearest value: colour 100 at alpha 129 gives
        // 13027 / 255 = 51, where plain division of 12900 would give 50. Alpha itself is left as
        // it is.
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

Sprite packedSprite(const std::string& name, const Json& json, const std::string& place,
                    const std::vector<PageSize>& pages) {
    Sprite sprite;
    sprite.name = name;
    const Json& pageValue = member(json, place, "page");
    // The sign is tested before the index is read as an unsigned number, which a negative one
    // would turn into a huge value.
    if (!pageValue.is_number_integer() || pageValue.get<int>() < 0 ||
        pageValue.get<std::size_t>() >= pages.size())
        throw JsonProblem(place + "/page", "expected a page index below " + std::to_string(pages.size()));
    sprite.page = pageValue.get<int>();
    const PageSize& page = pages[static_cast<std::size_t>(sprite.page)];
    float x = numberAt(member(json, place, "x"), place + "/x", 0);
    float y = numberAt(member(json, place, "y"), place + "/y", 0);
    float w = numberAt(member(json, place, "w"), place + "/w", 1);
    float h = numberAt(member(json, place, "h"), place + "/h", 1);
    // Still in pixels here; loadAtlas divides by pixelsPerUnit_ once the sprite is complete.
    sprite.size = {w, h};
    // A missing page has no size: its sprites draw white, so where they lie does not matter.
    if (page.width == 0) return sprite;
    // Touching the edge is allowed: x 100 with w 28 just fits a page 128 wide. The rectangle is in
    // pixels of the full-size page, whatever tier is loaded later.
    if (x + w > static_cast<float>(page.width) || y + h > static_cast<float>(page.height))
        throw JsonProblem(place, "lies outside its page of " + std::to_string(page.width) + "x" +
                                     std::to_string(page.height) + " pixels");
    auto pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    // Texture coordinates are fractions of the page, so they hold for every tier: x 32 and w 64 on
    // a page 256 wide give u0 0.125 and u1 0.375.
    sprite.u0 = x / pw;
    sprite.v0 = y / ph;
    sprite.u1 = (x + w) / pw;
    sprite.v1 = (y + h) / ph;
    return sprite;
}

// A sprite with an image of its own: one that tiles, or one too big for a page (stored
// shrunk, while w and h keep its full size).
Sprite ownImageSprite(const std::string& name, const Json& json, const std::string& place, bool repeat) {
    // The image index is not set here, since it depends on how many images are listed already;
    // loadAtlas gives it. The size is taken from the JSON and not compared with the image file.
    Sprite sprite;
    sprite.name = name;
    sprite.repeat = repeat;
    sprite.file = stringAt(member(json, place, "file"), place + "/file");
    sprite.size = {numberAt(member(json, place, "w"), place + "/w", 1),
                   numberAt(member(json, place, "h"), place + "/h", 1)};
    return sprite;
}

} // namespace

Assets::Assets(std::string root) : root_(std::move(root)) {
    // Both are read even when one is bad, so drawing keeps its layers; the first error stands.
    loadAtlas();
    loadProject();
}

Assets::~Assets() = default;

std::string Assets::path(std::string_view relative) const {
    return (std::filesystem::path(root_) / relative).string();
}

// Steps depend on each other: the tiers come before the page sizes, which may be measured from a
// tier's files, and the sizes before the sprites, which are checked against them. On a problem the
// sprites and images are cleared together, so no sprite is left with an index into a list that was
// only half read.
void Assets::loadAtlas() {
    std::string file = path("atlas.json");
    Result<std::string> text = readWholeFile(file);
    if (!text) return; // an asset folder without art
    try {
        const Json atlas = parseText(*text);
        objectAt(atlas, "/");
        if (atlas.contains("pixelsPerUnit"))
            pixelsPerUnit_ = numberAt(atlas["pixelsPerUnit"], "/pixelsPerUnit", 1);
        if (atlas.contains("premultiplied"))
            premultiplied_ = boolAt(atlas["premultiplied"], "/premultiplied");
        loadTiers(atlas);
        const Json& pages = arrayAt(member(atlas, "/", "pages"), "/pages");
        // Pages are the first images, in order, so a page index is an image index too. Images of
        // single sprites must only be added after them.
        for (std::size_t i = 0; i < pages.size(); ++i)
            images_.push_back(imageOf(stringAt(pages[i], "/pages/" + std::to_string(i)), false));
        std::vector<PageSize> sizes;
        loadPageSizes(atlas, sizes);
        const Json& sprites = objectAt(member(atlas, "/", "sprites"), "/sprites");
        for (const auto& [name, json] : sprites.items()) {
            std::string place = spritePlace(name);
            objectAt(json, place);
            bool repeat = json.contains("repeat") && boolAt(json["repeat"], place + "/repeat");
            Sprite sprite = repeat || json.contains("file") ? ownImageSprite(name, json, place, repeat)
                                                            : packedSprite(name, json, place, sizes);
            // From pixels to world units: 128 pixels at 64 pixels per unit become 2 units. The
            // minimum of 1 on pixelsPerUnit keeps this division from meeting a zero.
            sprite.size = sprite.size * (1.0f / pixelsPerUnit_);
            sprite.pivot = pivotOf(json, place);
            Sprite& kept = sprites_[name] = std::move(sprite);
            // The index is taken before the image is added: with three pages, the first sprite
            // with its own file gets index 3, and the push below puts its image there.
            kept.image = kept.file.empty() ? kept.page : static_cast<int>(images_.size());
            if (!kept.file.empty()) images_.push_back(imageOf(kept.file, kept.repeat));
            // The pointer is to the sprite stored in sprites_, not to the local one that was moved
            // from, because setTexture writes through it later.
            images_[static_cast<std::size_t>(kept.image)].sprites.push_back(&kept);
        }
    } catch (const JsonProblem& problem) {
        error_ = file + ": " + problem.place + ": " + problem.what();
        sprites_.clear();
        images_.clear();
        imageErrors_.clear();
    } catch (const Json::exception& e) {
        error_ = file + ": " + e.what();
        sprites_.clear();
        images_.clear();
        imageErrors_.clear();
    }
}

Assets::Image Assets::imageOf(std::string file, bool repeat) {
    Image image;
    image.file = std::move(file);
    image.repeat = repeat;
    return image;
}

// Without a "tiers" entry the tiers already in place stay as they are. A list that is given
// replaces them and must hold at least one, since tier_ always indexes into it.
void Assets::loadTiers(const Json& atlas) {
    auto it = atlas.find("tiers");
    if (it == atlas.end()) return;
    const Json& tiers = arrayAt(*it, "/tiers");
    if (tiers.empty()) throw JsonProblem("/tiers", "lists no tier");
    tiers_.clear();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        std::string place = "/tiers/" + std::to_string(i);
        objectAt(tiers[i], place);
        Tier tier{stringAt(member(tiers[i], place, "folder"), place + "/folder"),
                  numberAt(member(tiers[i], place, "scale"), place + "/scale", 0)};
        // numberAt lets 0 through, but page sizes are divided by the scale.
        if (tier.scale <= 0) throw JsonProblem(place + "/scale", "must be above 0");
        tiers_.push_back(std::move(tier));
    }
    // Smallest first, so chooseTier takes the first that is enough.
    std::stable_sort(tiers_.begin(), tiers_.end(),
                     [](const Tier& a, const Tier& b) { return a.scale < b.scale; });
    // The sharpest tier is the starting choice, and the one named in a message about an unreadable
    // page, until another is chosen.
    tier_ = tiers_.size() - 1;
}

// The page sizes, from "pageSizes" ([[w, h], ...] at pixelsPerUnit) where the atlas lists
// them (a page whose images arrive later), else from the images' headers.
void Assets::loadPageSizes(const Json& atlas, std::vector<PageSize>& sizes) {
    auto listed = atlas.find("pageSizes");
    if (listed == atlas.end()) {
        for (std::size_t i = 0; i < images_.size(); ++i)
            sizes.push_back(pageSize(images_[i]));
        return;
    }
    const Json& list = arrayAt(*listed, "/pageSizes");
    // At this point images_ holds nothing but the pages, so the two counts have to agree.
    if (list.size() != images_.size())
        throw JsonProblem("/pageSizes", "lists " + std::to_string(list.size()) + " sizes for " +
                                            std::to_string(images_.size()) + " pages");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = "/pageSizes/" + std::to_string(i);
        if (!list[i].is_array() || list[i].size() != 2) throw JsonProblem(place, "expected [w, h]");
        sizes.push_back({static_cast<int>(numberAt(list[i][0], place + "/0", 1)),
                         static_cast<int>(numberAt(list[i][1], place + "/1", 1))});
    }
}

Assets::PageSize Assets::pageSize(Image& page) {
    // A build may ship only some tiers: the size comes from the largest one present.
    for (std::size_t t = tiers_.size(); t-- > 0;) {
        PageSize size;
        int channels = 0;
        const std::string full = imagePath(page.file, t);
        if (stbi_info(full.c_str(), &size.width, &size.height, &channels) && size.width > 0 &&
            size.height > 0) {
            // Brings the size back to full scale, the measure sprite rectangles use: an image 1024
            // wide in a tier of scale 0.5 stands for a page 2048 wide. Rounding absorbs the
            // fraction lost when the smaller image was cut.
            size.width = static_cast<int>(std::lround(size.width / tiers_[t].scale));
            size.height = static_cast<int>(std::lround(size.height / tiers_[t].scale));
            return size;
        }
    }
    // The game goes on without it; the line comes with the first frame drawn.
    page.broken = true;
    imageErrors_.push_back(imagePath(page.file) + ": the page image cannot be read; its sprites draw white");
    // The zero width is the sign packedSprite reads as a missing page, which makes it skip the
    // bounds check and the division by the page size.
    return {};
}

// Leaves at least one layer in the cases handled here: a missing file or a reported problem gives
// just "Default". A problem is recorded only when the atlas has not already left one.
void Assets::loadProject() {
    std::string file = path("project.json");
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        layers_ = {"Default"};
        return;
    }
    try {
        const Json project = parseText(*text);
        objectAt(project, "/");
        const Json& layers = arrayAt(member(project, "/", "sortingLayers"), "/sortingLayers");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            std::string place = "/sortingLayers/" + std::to_string(i);
            std::string name = stringAt(layers[i], place);
            // Searches the layers added so far, so it is the second mention of a name that is
            // reported.
            if (sortingLayer(name) >= 0) throw JsonProblem(place, "layer \"" + name + "\" is listed twice");
            layers_.push_back(std::move(name));
        }
        if (layers_.empty()) throw JsonProblem("/sortingLayers", "lists no layer");
    } catch (const JsonProblem& problem) {
        if (ok()) error_ = file + ": " + problem.place + ": " + problem.what();
        layers_ = {"Default"};
    }
}

const Sprite* Assets::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> Assets::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& entry : sprites_)
        names.push_back(entry.first);
    return names;
}

// The index in the project's list serves as the layer's rank; -1 means that the name is not
// listed.
int Assets::sortingLayer(std::string_view name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

std::string Assets::imagePath(const std::string& file, std::size_t tier) const {
    return (std::filesystem::path(root_) / tiers_[tier].folder / file).string();
}

std::string Assets::imagePath(const std::string& file) const {
    return imagePath(file, tier_);
}

// The first image speaks for the whole tier, so a tier is expected to be shipped complete or not
// at all. It counts as shipped when its file is on disk or the shelf knows of it. With no images
// every tier passes.
bool Assets::shipped(std::size_t tier) const {
    if (images_.empty()) return true;
    const std::string first = imagePath(images_[0].file, tier);
    return std::filesystem::exists(first) ||
           (shelf_ && shelf_->state(first) != platform::ImageShelf::State::Unknown);
}

std::size_t Assets::tierFor(float pixelsPerUnit) const {
    std::size_t chosen = tier_;
    for (std::size_t t = 0; t < tiers_.size(); ++t) {
        if (!shipped(t)) continue;
        chosen = t; // the largest shipped, when none is enough
        // A hair under is still one texel per pixel: the tiers are cut for exact screen sizes.
        if (pixelsPerUnit_ * tiers_[t].scale >= pixelsPerUnit * 0.99f) break;
    }
    return chosen;
}

// Moves only the index. Images that already have a texture keep it and are not marked as stale;
// switchTier is the one that deals with them.
void Assets::chooseTier(float pixelsPerUnit) {
    tier_ = tierFor(pixelsPerUnit);
}

// Only files still on their way hold this up. One that is ready, failed or unknown to the shelf
// does not, so a broken image cannot block a scene for good. The loop goes on after the first
// missing file so that all of them are hurried.
bool Assets::imagesReady(const std::vector<std::string>& spriteNames, std::size_t tier) {
    if (!shelf_) return true;
    bool ready = true;
    for (const std::string& name : spriteNames) {
        const Image* image = imageOfSprite(name);
        if (!image || (tier == tier_ && image->current())) continue;
        const std::string file = imagePath(image->file, tier);
        const auto state = shelf_->state(file);
        if (state == platform::ImageShelf::State::Coming || state == platform::ImageShelf::State::Arrived) {
            shelf_->hurry(file);
            ready = false;
        }
    }
    return ready;
}

// Moves only to a sharper tier, and only once the named sprites' files are there in it; until then
// the current tier stays in use. Tiers are sorted by scale, so a higher index is a sharper one. A
// screen that needs less keeps the tier it has.
bool Assets::readyFor(const std::vector<std::string>& spriteNames, float screenPixelsPerUnit) {
    const std::size_t sharper = tierFor(screenPixelsPerUnit);
    if (sharper > tier_) {
        if (!imagesReady(spriteNames, sharper)) return false;
        switchTier(sharper);
        return true;
    }
    return imagesReady(spriteNames, tier_);
}

// What the screen shows now (the loading screen) keeps its texture of the old tier until the
// next scene's first frame, so the loading screen neither goes blank nor uploads itself anew.
void Assets::switchTier(std::size_t tier) {
    for (Image& image : images_) {
        // The failure belonged to the old tier's file; the new tier's may well load.
        image.broken = false;
        // Drawn in this frame or the one before: at frame 10 a last use of 9 is kept and one of 8
        // is dropped. Adding to lastUse instead of subtracting from drawFrame_ avoids wrapping
        // below zero at frame 0.
        if (image.texture != 0 && image.lastUse + 1 >= drawFrame_) {
            image.staleTier = true;
            continue;
        }
        if (image.texture != 0 && renderer_) renderer_->destroyTexture(image.texture);
        setTexture(image, 0);
    }
    tier_ = tier;
}

bool Assets::arriving(const Sprite& sprite) const {
    return sprite.image >= 0 && static_cast<std::size_t>(sprite.image) < images_.size() &&
           images_[static_cast<std::size_t>(sprite.image)].arriving;
}

// Asking also hurries the file. Ready, failed and unknown files answer false, so the caller goes
// on to read instead of waiting.
bool Assets::fileArriving(const std::string& path) {
    if (!shelf_) return false;
    const auto state = shelf_->state(path);
    if (state != platform::ImageShelf::State::Coming && state != platform::ImageShelf::State::Arrived)
        return false;
    shelf_->hurry(path);
    return true;
}

// An image counts only if it was drawn in this frame or the last one, so a half-loaded image that
// has left the screen does not keep this true.
bool Assets::anyArriving() const {
    return fontArriving_ || std::any_of(images_.begin(), images_.end(), [this](const Image& image) {
               return image.arriving && image.lastUse + 1 >= drawFrame_;
           });
}

Assets::Decoded Assets::decode(const std::string& path, bool premultiplied) {
    Decoded decoded;
    Result<std::string> file = readWholeFile(path);
    if (!file) {
        decoded.error = file.error().describe();
        return decoded;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file->data());
    // The decoder takes its length as an int, so a longer file is cut to the largest int instead
    // of turning into a negative length.
    const int size = static_cast<int>(std::min<std::size_t>(file->size(), std::numeric_limits<int>::max()));
    // A page is a PNG of at most 4096 px a side; a file that claims far more, or whose chunks
    // run past its end, is broken, and decoding it would cost gigabytes.
    constexpr std::int64_t kMostPixels = 4096LL * 4096;
    if (Result<platform::PngSize> checked = platform::checkPng(bytes, file->size(), kMostPixels); !checked) {
        decoded.error = path + ": " + checked.error().what;
        return decoded;
    }
    // The 4 asks for RGBA whatever the file holds, which premultiply and the texture upload rely
    // on; channels receives the file's own count.
    decoded.pixels.reset(
        stbi_load_from_memory(bytes, size, &decoded.width, &decoded.height, &decoded.channels, 4));
    if (!decoded.pixels) {
        decoded.error = path + ": cannot decode the image (" + stbi_failure_reason() + ")";
        return decoded;
    }
    if (!premultiplied)
        premultiply(decoded.pixels.get(), static_cast<std::size_t>(decoded.width) * decoded.height);
    return decoded;
}

// A failure marks the image as broken, which makes loadWanted and preloadSome pass over it. Its
// error is thus reported once and not every frame, until switchTier clears the mark.
bool Assets::upload(Image& image, const Decoded& decoded) {
    if (!decoded.pixels) {
        image.broken = true;
        imageErrors_.push_back(decoded.error);
        return false;
    }
    const platform::TextureId id =
        renderer_->createTexture(decoded.width, decoded.height, decoded.pixels.get(), image.repeat);
    if (id == 0) {
        image.broken = true;
        imageErrors_.push_back(imagePath(image.file) + ": the GPU does not take an image of " +
                               std::to_string(decoded.width) + "x" + std::to_string(decoded.height) +
                               " pixels");
        return false;
    }
    takeTexture(image, id);
    return true;
}

bool Assets::loadWanted() {
    std::vector<Image*> wanted;
    // The flag is cleared for every image, even one that is not loaded now. What misses its turn
    // has to be drawn again to be wanted again, so nothing is loaded for a sprite that has left
    // the screen.
    for (Image& image : images_)
        if (std::exchange(image.wanted, false) && image.texture == 0 && !image.broken)
            wanted.push_back(&image);
    if (wanted.empty() || !renderer_) return false;
    // One after the other: decoding them side by side on threads was no quicker for a scene's
    // few images, and each thread kept megabytes of its own allocator pool.
    std::int64_t pixels = wantedPixelsPerFrame_;
    // The budget is checked before each image, not within a disk load: with 1,000,000 pixels left,
    // a 2048x2048 image still loads, brings the rest to about -3.2 million, and the others wait
    // for a later frame.
    for (Image* image : wanted)
        if (pixels > 0) pixels -= load(*image, pixels);
    // Says that something was wanted, not that it has its texture by now.
    return true;
}

bool Assets::preload(const std::vector<std::string>& spriteNames, std::int64_t pixels) {
    return preloadSome(spriteNames, pixels).done;
}

// Goes through all names even when the budget is spent, because done must turn false for any image
// still missing. A broken image counts as done, or the caller would wait for it forever. Without a
// renderer there is nothing to load into, so the answer is done at no cost.
Assets::Preloading Assets::preloadSome(const std::vector<std::string>& spriteNames, std::int64_t pixels) {
    if (!renderer_) return {true, 0};
    Preloading out{true, 0};
    for (const std::string& name : spriteNames) {
        Image* image = imageOfSprite(name);
        if (!image || image->current() || image->broken) continue;
        if (out.spent < pixels) out.spent += load(*image, pixels - out.spent);
        out.done = out.done && (image->current() || image->broken);
    }
    return out;
}

Assets::Image* Assets::imageOfSprite(const std::string& name) {
    const Sprite* found = sprite(name);
    if (!found || found->image < 0) return nullptr;
    return &images_[static_cast<std::size_t>(found->image)];
}

// Returns the pixels spent, for the caller's budget. An image from disk is decoded and uploaded
// whole, whatever the limit; only the shelf can stop partway.
std::int64_t Assets::load(Image& image, std::int64_t pixels) {
    if (shelf_ && shelf_->state(imagePath(image.file)) != platform::ImageShelf::State::Unknown)
        return loadFromShelf(image, pixels);
    const Decoded decoded = decode(imagePath(image.file), premultiplied_);
    upload(image, decoded);
    return static_cast<std::int64_t>(decoded.width) * decoded.height;
}

std::int64_t Assets::loadFromShelf(Image& image, std::int64_t pixels) {
    using State = platform::ImageShelf::State;
    const std::string file = imagePath(image.file);
    // Cleared first, so that only the two branches that still wait set it again.
    image.arriving = false;
    switch (shelf_->state(file)) {
    case State::Ready: {
        const platform::ImageShelf::Upload filled = shelf_->upload(file, image.repeat, pixels);
        if (!filled.done) {
            image.arriving = true; // the rest of its rows next time
            // The image has no new texture yet, but the rows sent so far count against the budget.
            // A later call continues with the same file.
            return filled.pixels;
        }
        if (filled.texture != 0) {
            takeTexture(image, filled.texture);
            return filled.pixels;
        }
        image.broken = true;
        imageErrors_.push_back(file + ": the GPU does not take this image");
        return filled.pixels;
    }
    case State::Failed:
        image.broken = true;
        imageErrors_.push_back(file + ": " + shelf_->lastError(file));
        return 0;
    // The file is still on its way: it is asked for sooner and costs nothing this time.
    default:
        image.arriving = true;
        shelf_->hurry(file);
        return 0;
    }
}

void Assets::takeTexture(Image& image, platform::TextureId id) {
    // The old tier's texture is destroyed only now that its replacement exists, so the sprite has
    // something to show throughout the change.
    if (image.staleTier && image.texture != 0) renderer_->destroyTexture(image.texture);
    image.staleTier = false;
    setTexture(image, id);
}

// Keeps the id copied into each sprite equal to the image's. It does not destroy the previous
// texture, so a caller that replaces a live one must do that first. Without a texture there is
// nothing stale left, hence the cleared mark.
void Assets::setTexture(Image& image, platform::TextureId id) {
    if (id == 0) image.staleTier = false;
    image.texture = id;
    for (Sprite* sprite : image.sprites)
        sprite->texture = id;
}

bool Assets::uploadTextures(platform::Renderer& renderer) {
    useRenderer(renderer);
    font();
    for (Image& image : images_)
        image.wanted = true;
    loadWanted();
    if (imageErrors_.empty()) return true;
    // Only the first failure becomes the error; the others are dropped with the list.
    error_ = imageErrors_.front();
    imageErrors_.clear();
    return false;
}

void Assets::useRenderer(platform::Renderer& renderer) {
    renderer_ = &renderer;
    textureGeneration_ = renderer.textureGeneration();
    uploadFont();
}

// A changed generation means that the old ids no longer stand for anything, so they are cleared
// without being destroyed. Images come back when they are next drawn, the font at once, and the
// listeners run last, when the font has its texture again.
void Assets::dropLostTextures() {
    if (!renderer_ || renderer_->textureGeneration() == textureGeneration_) return;
    textureGeneration_ = renderer_->textureGeneration();
    for (Image& image : images_)
        setTexture(image, 0);
    if (font_) font_->setTexture(0);
    uploadFont();
    for (const auto& [id, remake] : textureListeners_)
        remake();
}

// Ids count up and are not reused, so removing one listener leaves the ids of the others valid.
int Assets::addTextureListener(std::function<void()> remake) {
    textureListeners_.emplace_back(nextTextureListener_, std::move(remake));
    return nextTextureListener_++;
}

void Assets::removeTextureListener(int id) {
    std::erase_if(textureListeners_, [id](const auto& listener) { return listener.first == id; });
}

// Does nothing unless there is a font, a renderer and no texture yet, so it can be called
// whichever of the first two arrives last.
void Assets::uploadFont() {
    if (font_ && renderer_ && font_->texture() == 0) {
        std::vector<std::uint8_t> rgba = font_->atlasRgba();
        font_->setTexture(
            renderer_->createDistanceFieldTexture(font_->atlasWidth(), font_->atlasHeight(), rgba.data()));
    }
}

void Assets::dropFont() {
    if (font_ && font_->texture() != 0 && renderer_) renderer_->destroyTexture(font_->texture());
    font_.reset();
    fontError_.clear();
}

// Marks the image as used in this frame, which releaseUnused and switchTier go by. The first draw
// gets 0 and only asks for the image; a stale texture is still returned. A sprite with no valid
// image index falls back on its own texture.
platform::TextureId Assets::texture(const Sprite& sprite) {
    if (sprite.image < 0 || static_cast<std::size_t>(sprite.image) >= images_.size()) return sprite.texture;
    Image& image = images_[static_cast<std::size_t>(sprite.image)];
    image.lastUse = drawFrame_;
    if (image.texture == 0) image.wanted = true;
    return image.texture;
}

void Assets::releaseUnused(std::uint64_t sinceFrame) {
    std::vector<bool> standby(images_.size());
    for (const std::string& name : standby_)
        if (const Sprite* found = sprite(name); found && found->image >= 0)
            standby[static_cast<std::size_t>(found->image)] = true;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        Image& image = images_[i];
        // The given frame itself still counts as used: with 100, a last use of 100 stays and 99
        // goes, unless a standby sprite needs the image. A texture of an old tier goes in either
        // case.
        const bool keep = (image.lastUse >= sinceFrame || standby[i]) && !image.staleTier;
        if (image.texture == 0 || keep) continue;
        renderer_->destroyTexture(image.texture);
        setTexture(image, 0);
    }
}

std::vector<std::string> Assets::takeImageErrors() {
    return std::exchange(imageErrors_, {});
}

std::size_t Assets::residentImages() const {
    return static_cast<std::size_t>(
        std::count_if(images_.begin(), images_.end(), [](const Image& image) { return image.texture != 0; }));
}

Assets::ReadFont Assets::readFont(const std::string& path) {
    Result<std::unique_ptr<Font>> font = Font::load(path);
    if (!font) return {nullptr, font.error().describe()};
    return {std::move(font.value()), {}};
}

std::string Assets::fontFile(std::string_view language) {
    return "fonts/glyphs-" + std::string(language) + ".lgf";
}

std::string_view Assets::fontLanguage() {
    // Without any table (a bare asset folder) the words are English's keys.
    const std::string& tag = language();
    return tag.empty() ? std::string_view(languages::kFallback) : std::string_view(tag);
}

bool Assets::fontHere(const std::string& language) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path(fontFile(language)), ec);
}

void Assets::readFontSoon() {
    // Without threads there is nothing to start (and the string table is read when it is needed).
    if (!kThreads) return;
    const std::string_view tag = fontLanguage();
    // One read at a time. If the language changes meanwhile, font() takes this result under the
    // language it was started for and then reads the right one.
    if (fontLanguage_ == tag || fontReading_.valid()) return;
    fontReadingLanguage_ = tag;
    // The path is worked out here and copied into the task, so the other thread does not touch
    // this object.
    fontReading_ = std::async(std::launch::async, [file = path(fontFile(tag))] { return readFont(file); });
}

void Assets::takeFont(ReadFont read, std::string_view language) {
    dropFont();
    font_ = std::move(read.font);
    fontError_ = std::move(read.error);
    fontLanguage_ = language;
}

const Font* Assets::font() {
    // Waits here if the background read has not finished. get() leaves the future invalid, so the
    // result is taken once.
    if (fontReading_.valid()) takeFont(fontReading_.get(), fontReadingLanguage_);
    // Called for every text drawn: only a language change costs more than a comparison.
    const std::string_view tag = fontLanguage();
    fontArriving_ = false;
    if (fontLanguage_ != tag) {
        const std::string file = path(fontFile(tag));
        fontArriving_ = fileArriving(file);
        if (fontArriving_) return nullptr;
        // The language is recorded even when reading fails, so a missing font is not read again
        // for every text drawn.
        takeFont(readFont(file), tag);
    }
    uploadFont();
    return font_.get();
}

Result<StringTable> Assets::readTable(const std::string& tag) const {
    const std::string file = path(std::string(kStringsFolder) + "/" + tag + ".json");
    Result<std::string> text = readWholeFile(file);
    if (!text) return text.error();
    return StringTable::parse(text.value(), file, tag);
}

// Reads English at first use. If that fails the table is empty, so callers still get one. The
// shared copy in english_ lives on as the fallback when another language takes over strings_.
const StringTable& Assets::strings() {
    if (!strings_) {
        Result<StringTable> english = readTable(languages::kFallback);
        StringTable table = english ? std::move(english.value()) : StringTable{};
        english_ = std::make_shared<const StringTable>(table);
        strings_ = std::move(table);
    }
    return *strings_;
}

Result<void> Assets::setLanguage(const std::string& tag) {
    // Makes sure that english_ exists before it is used below. A table that cannot be read returns
    // its error before strings_ is touched, so the language in use stays.
    strings();
    if (tag == languages::kFallback) {
        strings_ = *english_;
        return {};
    }
    Result<StringTable> table = readTable(tag);
    if (!table) return table.error();
    table->setFallback(english_);
    strings_ = std::move(table.value());
    return {};
}

} // namespace lg
