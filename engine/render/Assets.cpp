#include "engine/render/Assets.h"

#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <stdexcept>

namespace lg {

namespace {

using Json = nlohmann::json;

// A problem at a place in a JSON file; the constructor turns it into "FILE: PLACE: what".
struct JsonProblem : std::runtime_error {
    JsonProblem(std::string where, const std::string& what)
        : std::runtime_error(what), place(std::move(where)) {}
    std::string place;
};

Json parseJson(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        JsonSyntaxError error = JsonSyntaxError::of(text, e);
        throw JsonProblem("line " + std::to_string(error.line) + ", column " + std::to_string(error.column),
                          error.problem);
    }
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

Vec2 pivotOf(const Json& sprite, const std::string& place) {
    auto it = sprite.find("pivot");
    if (it == sprite.end()) return {0.5f, 0.5f};
    if (!it->is_array() || it->size() != 2) throw JsonProblem(place + "/pivot", "expected [x, y]");
    return {numberAt((*it)[0], place + "/pivot/0", 0), numberAt((*it)[1], place + "/pivot/1", 0)};
}

struct PageSize {
    int width = 0, height = 0;
};

Sprite packedSprite(const std::string& name, const Json& json, const std::string& place,
                    const std::vector<PageSize>& pages) {
    Sprite sprite;
    sprite.name = name;
    const Json& pageValue = member(json, place, "page");
    if (!pageValue.is_number_integer() || pageValue.get<int>() < 0 ||
        pageValue.get<std::size_t>() >= pages.size())
        throw JsonProblem(place + "/page", "expected a page index below " + std::to_string(pages.size()));
    sprite.page = pageValue.get<int>();
    const PageSize& page = pages[static_cast<std::size_t>(sprite.page)];
    float x = numberAt(member(json, place, "x"), place + "/x", 0);
    float y = numberAt(member(json, place, "y"), place + "/y", 0);
    float w = numberAt(member(json, place, "w"), place + "/w", 1);
    float h = numberAt(member(json, place, "h"), place + "/h", 1);
    if (x + w > static_cast<float>(page.width) || y + h > static_cast<float>(page.height))
        throw JsonProblem(place, "lies outside its page of " + std::to_string(page.width) + "x" +
                                     std::to_string(page.height) + " pixels");
    auto pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    sprite.u0 = x / pw;
    sprite.v0 = y / ph;
    sprite.u1 = (x + w) / pw;
    sprite.v1 = (y + h) / ph;
    sprite.size = {w, h};
    return sprite;
}

// A sprite with an image of its own: one that tiles, or one too big for a page (stored
// shrunk, while w and h keep its full size).
Sprite ownImageSprite(const std::string& name, const Json& json, const std::string& place, bool repeat) {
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

void Assets::loadAtlas() {
    std::string file = path("atlas.json");
    Result<std::string> text = readWholeFile(file);
    if (!text) return; // an asset folder without art
    try {
        const Json atlas = parseJson(*text);
        objectAt(atlas, "/");
        if (atlas.contains("pixelsPerUnit"))
            pixelsPerUnit_ = numberAt(atlas["pixelsPerUnit"], "/pixelsPerUnit", 1);
        const Json& pages = arrayAt(member(atlas, "/", "pages"), "/pages");
        std::vector<PageSize> sizes;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            std::string place = "/pages/" + std::to_string(i);
            pages_.push_back(stringAt(pages[i], place));
            PageSize size;
            int channels = 0;
            if (!stbi_info(path(pages_.back()).c_str(), &size.width, &size.height, &channels))
                throw JsonProblem(place, "cannot read the page image " + path(pages_.back()));
            sizes.push_back(size);
        }
        const Json& sprites = objectAt(member(atlas, "/", "sprites"), "/sprites");
        for (const auto& [name, json] : sprites.items()) {
            std::string place = spritePlace(name);
            objectAt(json, place);
            bool repeat = json.contains("repeat") && boolAt(json["repeat"], place + "/repeat");
            Sprite sprite = repeat || json.contains("file") ? ownImageSprite(name, json, place, repeat)
                                                            : packedSprite(name, json, place, sizes);
            sprite.size = sprite.size * (1.0f / pixelsPerUnit_);
            sprite.pivot = pivotOf(json, place);
            sprites_[name] = std::move(sprite);
        }
    } catch (const JsonProblem& problem) {
        error_ = file + ": " + problem.place + ": " + problem.what();
        sprites_.clear();
    } catch (const Json::exception& e) {
        error_ = file + ": " + e.what();
        sprites_.clear();
    }
}

void Assets::loadProject() {
    std::string file = path("project.json");
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        layers_ = {"Default"};
        return;
    }
    try {
        const Json project = parseJson(*text);
        objectAt(project, "/");
        const Json& layers = arrayAt(member(project, "/", "sortingLayers"), "/sortingLayers");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            std::string place = "/sortingLayers/" + std::to_string(i);
            std::string name = stringAt(layers[i], place);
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

int Assets::sortingLayer(std::string_view name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

bool Assets::uploadImage(platform::Renderer& renderer, const std::string& file, bool repeat,
                         platform::TextureId& id) {
    int width = 0, height = 0, channels = 0;
    std::string full = path(file);
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(full.c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        error_ = full + ": cannot decode the image (" + stbi_failure_reason() + ")";
        return false;
    }
    id = renderer.createTexture(width, height, pixels.get(), repeat);
    return true;
}

bool Assets::uploadTextures(platform::Renderer& renderer) {
    std::vector<platform::TextureId> pageTextures(pages_.size(), 0);
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!uploadImage(renderer, pages_[i], false, pageTextures[i])) return false;
    for (auto& [name, sprite] : sprites_) {
        if (!sprite.file.empty()) {
            if (!uploadImage(renderer, sprite.file, sprite.repeat, sprite.texture)) return false;
        } else {
            sprite.texture = pageTextures[static_cast<std::size_t>(sprite.page)];
        }
    }
    if (const Font* baked = font(); baked && baked->texture() == 0) {
        std::vector<std::uint8_t> rgba = baked->atlasRgba();
        font_->setTexture(
            renderer.createTexture(baked->atlasWidth(), baked->atlasHeight(), rgba.data(), false));
    }
    uploaded_ = true;
    return true;
}

const Font* Assets::font() {
    if (!fontTried_) {
        fontTried_ = true;
        font_ = Font::load(path(kFontFile), fontError_);
    }
    return font_.get();
}

} // namespace lg
