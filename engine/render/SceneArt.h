#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class Assets;

// A scene file's document, read and parsed; nothing when the file cannot be read or is not
// JSON (the scene loader reports that when the scene is loaded).
std::optional<nlohmann::json> sceneDocument(const Assets& assets, const std::string& sceneName);

// The sprites a scene's document names (any string in it that is a sprite's name), so its art
// can be made ready before the scene opens.
std::vector<std::string> spritesOfDocument(const Assets& assets, const nlohmann::json& document);
// The same from the scene's file; empty when the file cannot be read.
std::vector<std::string> spritesOfScene(const Assets& assets, const std::string& sceneName);

} // namespace lg
