// The atlas index against any text, beside the real page images (only their headers are read).

#include "engine/render/Assets.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>
#include <filesystem>

namespace {

// A folder of links to the built pages, into which each input is written as atlas.json.
const std::string& atlasFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const std::string assets = lg::fuzz::assetFolder();
        const std::string root = lg::fuzz::scratchFolder() + "/atlas";
        fs::create_directories(root);
        for (const auto& entry : fs::directory_iterator(assets))
            if (entry.path().extension() == ".png")
                fs::create_symlink(entry.path(), root + "/" + entry.path().filename().string());
        return root;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& root = atlasFolder();
    lg::fuzz::writeScratch("atlas/atlas.json", data, size);
    lg::Assets assets(root);
    if (!assets.ok() && assets.error().rfind(assets.path("atlas.json") + ": ", 0) != 0) std::abort();
    if (!assets.ok() && !assets.spriteNames().empty()) std::abort();
    return 0;
}
