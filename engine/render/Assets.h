#pragma once

#include "engine/render/Font.h"
#include "engine/render/Materials.h"
#include "engine/render/Sprite.h"
#include "platform/Platform.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The built asset folder: the packed sprite atlas, sorting layers (project.json), sound and
// font files. Sprite metadata loads without a GPU; textures upload when a renderer is given.
//
// atlas.json, written by the atlas packer:
//   {"pages": ["atlas0.png", ...], "pixelsPerUnit": 200,
//    "sprites": {"station/bowl": {"page": 0, "x": 0, "y": 0, "w": 300, "h": 180,
//                                 "pivot": [0.5, 0.5]},
//                "bg/sky": {"repeat": true, "file": "sky.png", "w": 3840, "h": 2160}}}
// x, y, w, h are page pixels, y from the top; a sprite's world size is w, h / pixelsPerUnit.
// A sprite with "repeat": true is kept out of the pages in its own image ("file") so it can
// tile; so is one too big for a page, shrunk to fit in its file ("repeat" false or absent).
// No atlas.json means no sprites; no project.json means the one layer "Default".
class Assets {
public:
    static constexpr const char* kFontFile = "fonts/ComicNeue-Bold.otf";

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
    // Uploads the atlas pages, the repeating sprites' images and the font's glyphs; sprites
    // get their texture ids. False (and error() says why) when an image cannot be read.
    bool uploadTextures(platform::Renderer& renderer);
    bool texturesUploaded() const { return uploaded_; }

    // Index of a sorting layer by name (-1 when unknown) and the layer names in order.
    int sortingLayer(std::string_view name) const;
    const std::vector<std::string>& sortingLayers() const { return layers_; }

    Materials& materials() { return materials_; }
    const Materials& materials() const { return materials_; }

    // The text font, baked on first use; nullptr when its file cannot be used (fontError()
    // then says why).
    const Font* font();
    const std::string& fontError() const { return fontError_; }

private:
    void loadAtlas();
    void loadProject();
    bool uploadImage(platform::Renderer& renderer, const std::string& file, bool repeat,
                     platform::TextureId& id);

    std::string root_;
    std::string error_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::vector<std::string> pages_;
    std::vector<std::string> layers_;
    float pixelsPerUnit_ = 200;
    Materials materials_;
    std::unique_ptr<Font> font_;
    std::string fontError_;
    bool fontTried_ = false;
    bool uploaded_ = false;
};

} // namespace lg
