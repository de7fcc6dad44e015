#pragma once

// A complete engine for tests: a World over a quiet log, an in-memory preference store,
// recording fakes of the device and audio device, and an asset folder of its own (a fresh
// temporary directory, removed afterwards).
//
//   TEST(Thing, Works) { lg::test::EngineFixture fx; fx.world().createNode("a"); fx.step(); }
//   class MyTest : public lg::test::EngineTest {};   // for TEST_F

#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "platform/headless/MemoryPrefs.h"
#include "tests/engine/WorldFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lg::test {

struct EngineFixture : WorldFixture {
    // prepareAssets may write files into the asset folder before Assets reads it
    // (project.json, atlas.json); files read later (scenes, sounds) can be written any time.
    explicit EngineFixture(const std::function<void(const std::string& root)>& prepareAssets = {})
        : WorldFixture(platform::memoryPrefs(), makeAssetRoot(prepareAssets)), assetRoot(assets.root()) {
        openWorld();
    }
    ~EngineFixture() {
        closeWorld();
        std::error_code ignored;
        std::filesystem::remove_all(assetRoot, ignored);
    }

    // Writes a file below the asset folder, creating folders as needed.
    void writeAsset(const std::string& relative, const std::string& contents) const {
        writeFile(assetRoot, relative, contents);
    }
    static void writeFile(const std::string& root, const std::string& relative, const std::string& contents) {
        std::filesystem::path path = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    // True when a line of that level contains `text`.
    bool logged(LogLevel level, std::string_view text) const {
        for (const LogLine& line : logLines)
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::string assetRoot;

  private:
    static std::string makeAssetRoot(const std::function<void(const std::string&)>& prepare) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lg-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        if (prepare) prepare(pattern);
        return pattern;
    }
};

// For TEST_F: a gtest fixture with the whole engine.
class EngineTest : public ::testing::Test, public EngineFixture {};

} // namespace lg::test
