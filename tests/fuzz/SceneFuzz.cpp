// The scene reader against any text, checked against the game's real components and art.

#include "engine/render/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneParser.h"
#include "game/GameComponents.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

namespace {

struct Setup {
    Setup() : assets(lg::fuzz::assetFolder()) {
        lg::registerEngineComponents(registry);
        lg::registerGameComponents(registry);
    }
    lg::Assets assets;
    lg::ComponentRegistry registry;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    lg::SceneParser parser("fuzz.json", setup.registry, setup.assets);
    auto scene = parser.parse(std::string(reinterpret_cast<const char*>(data), size));
    // A scene, or an error that names the file.
    if (scene.ok() ? *scene == nullptr : scene.error().describe().rfind("fuzz.json: ", 0) != 0) std::abort();
    return 0;
}
