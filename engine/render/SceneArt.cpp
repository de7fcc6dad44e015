/*
 * Finds the sprites a scene will need by parsing its file and testing every string value against
 * the known sprite names, with no knowledge of the scene format. Failures give an empty result
 * without a message.
 */
#include "engine/render/SceneArt.h"

#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"
#include "engine/render/Assets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace lg {

namespace {

// Walks arrays and objects to any depth. Object keys are not tested, only values. Each name is
// kept once, in the order first met.
void collectSprites(const Assets& assets, const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (assets.sprite(text) && std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
        return;
    }
    if (value.is_structured())
        for (const auto& item : value)
            collectSprites(assets, item, out);
}

// The name becomes part of a path, so separators and dots are refused; "../x" cannot lead out of
// the scenes folder.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

std::optional<nlohmann::json> sceneDocument(const Assets& assets, const std::string& sceneName) {
    if (!plainName(sceneName)) return std::nullopt;
    Result<std::string> text = readWholeFile(assets.path("scenes/" + sceneName + ".json"));
    if (!text) return std::nullopt;
    // A broken file is the scene loader's to report; here it only has nothing to read ahead.
    nlohmann::json scene;
    // A true result from parseJson means that parsing failed.
    if (parseJson(*text, scene)) return std::nullopt;
    return scene;
}

std::vector<std::string> spritesOfDocument(const Assets& assets, const nlohmann::json& document) {
    std::vector<std::string> names;
    collectSprites(assets, document, names);
    return names;
}

std::vector<std::string> spritesOfScene(const Assets& assets, const std::string& sceneName) {
    std::optional<nlohmann::json> document = sceneDocument(assets, sceneName);
    return document ? spritesOfDocument(assets, *document) : std::vector<std::string>{};
}

} // namespace lg
