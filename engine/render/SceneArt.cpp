#include "engine/render/SceneArt.h"

#include "engine/core/Files.h"
#include "engine/core/JsonSyntax.h"
#include "engine/render/Assets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace lg {

namespace {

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

bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

std::vector<std::string> spritesOfScene(const Assets& assets, const std::string& sceneName) {
    std::vector<std::string> names;
    if (!plainName(sceneName)) return names;
    Result<std::string> text = readWholeFile(assets.path("scenes/" + sceneName + ".json"));
    if (!text) return names;
    // A broken file is the scene loader's to report; here it only has no art to read ahead.
    nlohmann::json scene;
    if (!parseJson(*text, scene)) collectSprites(assets, scene, names);
    return names;
}

} // namespace lg
