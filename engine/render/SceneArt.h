#pragma once

#include <string>
#include <vector>

namespace lg {

class Assets;

// The sprites a scene file names (any string in it that is a sprite's name), so its art can be
// made ready before the scene opens. Empty when the file cannot be read.
std::vector<std::string> spritesOfScene(const Assets& assets, const std::string& sceneName);

} // namespace lg
