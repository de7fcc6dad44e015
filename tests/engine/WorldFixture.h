#pragma once

// What a test's world runs on, and the world over it: a log that keeps its lines, a
// preference store, random numbers, recording fakes of the device and the audio device, the
// assets of one folder and the component registry with the engine's components. A fixture
// registers what else it needs, then opens the world.

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/EngineWorld.h"
#include "platform/Platform.h"
#include "tests/engine/FakeAudioDevice.h"
#include "tests/engine/FakeDevice.h"
#include "tests/engine/InputFrames.h"

#include <memory>
#include <string>
#include <vector>

namespace lg::test {

class WorldFixture {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    WorldFixture(const WorldFixture&) = delete;
    WorldFixture& operator=(const WorldFixture&) = delete;

    World& world() { return *world_; }

    // Runs frames of 1/60 s each.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_->step(kFrame);
    }

    // The pointer as the coming frames see it (held or not, at a world position), until the
    // next call.
    void pointer(bool down, Vec2 worldPos) { setPointer(*world_, down, worldPos); }

    // One frame in which the back key went down.
    void pressBack() { test::pressBack(*world_, kFrame); }

    std::vector<LogLine> logLines;
    Log log;
    Prefs prefs;
    Random random;
    FakeDevice device;
    FakeAudioDevice audioDevice;
    Assets assets;
    ComponentRegistry registry;

  protected:
    WorldFixture(std::unique_ptr<platform::PrefsBackend> prefsBackend, const std::string& assetRoot)
        : prefs(std::move(prefsBackend), log), assets(assetRoot) {
        log.addSink([this](const LogLine& line) { logLines.push_back(line); });
        registerEngineComponents(registry);
    }
    ~WorldFixture() = default;

    void openWorld(platform::Renderer* renderer = nullptr, platform::PhotoStore* photos = nullptr) {
        world_ = std::make_unique<EngineWorld>(
            WorldServices{log, prefs, random, device, audioDevice, assets, registry, renderer, photos});
    }
    void closeWorld() { world_.reset(); }

    std::unique_ptr<World> world_;
};

} // namespace lg::test
