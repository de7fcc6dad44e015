#pragma once

#include "engine/render/Sprite.h"
#include "platform/Platform.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The built asset folder: the packed sprite atlas, sorting layers (project.json), sound and
// font files. Sprite metadata loads without a GPU; textures upload when a renderer is given.
class Assets {
public:
    // Reads atlas.json and project.json below `root`; errors name the file and place.
    explicit Assets(std::string root);
    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    const Sprite* sprite(std::string_view name) const;
    std::vector<std::string> spriteNames() const;
    // Uploads the atlas pages; sprites get their texture ids.
    void uploadTextures(platform::Renderer& renderer);

    // Index of a sorting layer by name (-1 when unknown) and the layer names in order.
    int sortingLayer(std::string_view name) const;
    const std::vector<std::string>& sortingLayers() const { return layers_; }

private:
    std::string root_;
    std::string error_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::vector<std::string> pages_;
    std::vector<std::string> layers_;
};

} // namespace lg
