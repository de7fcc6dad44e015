#include "tools/Atlas.h"

#include <filesystem>
#include <fstream>

namespace lg::tools {

namespace fs = std::filesystem;

std::string Atlas::pageFileName(std::size_t index) {
    return "atlas" + std::to_string(index) + ".png";
}

nlohmann::json Atlas::toJson() const {
    nlohmann::json pageNames = nlohmann::json::array();
    for (std::size_t i = 0; i < pages.size(); ++i)
        pageNames.push_back(pageFileName(i));
    nlohmann::json sprites = nlohmann::json::object();
    for (const AtlasEntry& entry : entries) {
        nlohmann::json sprite = {{"w", entry.w}, {"h", entry.h}, {"pivot", {entry.pivotX, entry.pivotY}}};
        if (entry.page < 0) {
            sprite["file"] = entry.file;
            if (entry.repeat) sprite["repeat"] = true;
        } else {
            sprite["page"] = entry.page;
            sprite["x"] = entry.x;
            sprite["y"] = entry.y;
        }
        sprites[entry.name] = sprite;
    }
    return {{"pages", pageNames}, {"pixelsPerUnit", kPixelsPerUnit}, {"sprites", sprites}};
}

bool Atlas::save(const std::string& folder, std::string& error) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!pages[i].savePng((fs::path(folder) / pageFileName(i)).string(), error)) return false;
    for (std::size_t i = pages.size(); fs::exists(fs::path(folder) / pageFileName(i)); ++i)
        fs::remove(fs::path(folder) / pageFileName(i), ec);
    for (const auto& [relative, image] : files) {
        fs::path path = fs::path(folder) / relative;
        fs::create_directories(path.parent_path(), ec);
        if (!image.savePng(path.string(), error)) return false;
    }
    std::string jsonPath = (fs::path(folder) / "atlas.json").string();
    std::ofstream out(jsonPath, std::ios::binary | std::ios::trunc);
    out << toJson().dump(1) << '\n';
    if (!out.flush()) {
        error = jsonPath + ": cannot write the atlas description";
        return false;
    }
    return true;
}

} // namespace lg::tools
