// The layers of cmake/Layers.cmake: a file of a layer compiles with what its library sees, so
// an include of a layer above it (or of one it does not link) is a missing file.

#include "tests/app/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace lg::test {
namespace {

// The include folders of each layer, as the build wrote them.
std::map<std::string, std::string> layerIncludes() {
    // Each line is a layer's name and then its folders, parted by spaces: "lg_core a b" gives
    // lg_core the flags " -Ia -Ib". The folders' paths must therefore hold no spaces.
    std::map<std::string, std::string> flags;
    std::ifstream file(LG_LAYER_INCLUDES);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string layer, folder, joined;
        words >> layer;
        while (words >> folder)
            joined += " -I" + folder;
        flags[layer] = joined;
    }
    return flags;
}

// The compiler's verdict with all it printed, so that a failed expectation can show the reason.
struct Compiled {
    bool ok;
    std::string output;
};

// Writes a source file with a single include and has the compiler check it without making an
// object file. Nothing is linked, so the result depends only on whether the header, and what it
// includes in turn, can be found and parsed.
Compiled compileInLayer(const std::string& includeFlags, const std::string& header) {
    TempFolder folder;
    folder.write("probe.cpp", "#include \"" + header + "\"\n");
    // The flags bring their own leading space, so they follow the option before them directly.
    // Both output streams go to one file, as compilers report errors on the second.
    const std::string command = std::string(LG_CXX) + " -std=c++20 -fsyntax-only" + includeFlags + " " +
                                (folder / "probe.cpp") + " > " + (folder / "out.txt") + " 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream out(folder / "out.txt");
    return {rc == 0, std::string(std::istreambuf_iterator<char>(out), {})};
}

TEST(LayerRules, AnIncludeThatPointsUpIsAMissingFile) {
    // Every layer has at least one header it must see beside those it must not. The first kind
    // shows that the layer's flags work; without it, a wrong folder list would make each forbidden
    // include fail and the test pass.
    const struct {
        const char* layer;
        const char* header;
        bool seen;
    } cases[] = {
        {"lg_core", "platform/Platform.h", true},
        {"lg_core", "engine/render/Camera.h", false},
        {"lg_platform_headless", "platform/Platform.h", true},
        {"lg_platform_headless", "engine/core/Prefs.h", false},
        {"lg_platform_web_logic", "platform/headless/PngCodec.h", true},
        {"lg_platform_web_logic", "engine/core/Log.h", false},
        {"lg_game_outside", "engine/core/World.h", true},
        {"lg_game_outside", "game/flow/GrownUpCheck.h", false},
        {"lg_game_outside", "game/ads/MobAdsNetwork.h", false},
        {"lg_game_ads", "game/outside/WayOut.h", true},
        {"lg_game_ads", "game/flow/PageLinks.h", false},
        {"lg_game_flow", "game/ads/AdSettings.h", true},
        {"lg_game_flow", "game/cooking/Making.h", false},
        {"lg_game_flow", "platform/headless/FilePrefs.h", false},
        {"lg_game_cooking", "game/flow/GameManager.h", true},
        {"lg_game_cooking", "game/autoplay/StationPlayer.h", false},
        {"lg_game_autoplay", "game/cooking/StationStages.h", true},
        {"lg_game_autoplay", "game/review/AdPreview.h", false},
    };
    const std::map<std::string, std::string> includes = layerIncludes();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " including " + c.header);
        // Guards the at() below, which throws for a layer that is not in the map.
        ASSERT_TRUE(includes.count(c.layer)) << "no include folders written for the layer";
        const Compiled compiled = compileInLayer(includes.at(c.layer), c.header);
        if (c.seen) {
            EXPECT_TRUE(compiled.ok) << compiled.output;
        } else {
            // A failed compile is not proof enough, since a header that is found but broken fails
            // too. The output must also name the header and say that a file is missing.
            EXPECT_FALSE(compiled.ok);
            EXPECT_NE(compiled.output.find(c.header), std::string::npos) << compiled.output;
            // Compilers word a missing include differently, so either phrase will do.
            EXPECT_TRUE(compiled.output.find("No such file") != std::string::npos ||
                        compiled.output.find("not found") != std::string::npos)
                << compiled.output;
        }
    }
}

} // namespace
} // namespace lg::test
