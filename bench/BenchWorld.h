#pragma once

// A whole engine over the built asset folder for benchmarks: a quiet log, an in-memory
// preference store, headless device and silent sound. The renderer is the caller's.

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/EngineWorld.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPrefs.h"
#include "platform/headless/SilentAudioDevice.h"

#include <memory>
#include <string>

namespace lg::bench {

struct BenchWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    BenchWorld() : prefs(platform::memoryPrefs(), log), assets(LG_ASSET_DIR) {
        registerEngineComponents(registry);
        world =
            std::make_unique<EngineWorld>(WorldServices{log, prefs, random, device, audio, assets, registry});
    }

    static constexpr const char* kSpriteNames[] = {"demo/star", "demo/sun", "demo/cloud", "demo/balloon",
                                                   "demo/strawberry"};

    // Why the asset folder cannot serve the benchmarks; empty when it can.
    std::string missingArt() const {
        if (!assets.ok()) return assets.error();
        for (const char* name : kSpriteNames)
            if (!assets.sprite(name)) return assets.root() + " has no sprite " + name + " (build lg_assets)";
        return {};
    }

    // `count` sprite nodes in a grid filling the screen, cycling through the demo's sprites.
    void addSprites(int count) {
        const int columns = 50;
        for (int i = 0; i < count; ++i) {
            Node& node = world->createNode("sprite" + std::to_string(i));
            node.setPosition({-8.5f + 0.35f * static_cast<float>(i % columns),
                              -4.5f + 0.45f * static_cast<float>((i / columns) % 20), 0});
            node.setLocalScale({0.3f, 0.3f, 1});
            auto& sprite = node.addComponent<SpriteRenderer>();
            sprite.setSprite(assets.sprite(kSpriteNames[i % 5]));
            sprite.setOrderInLayer(i % 7);
        }
    }

    Log log;
    Prefs prefs;
    Random random;
    platform::HeadlessDevice device;
    platform::SilentAudioDevice audio;
    Assets assets;
    ComponentRegistry registry;
    std::unique_ptr<World> world;
};

} // namespace lg::bench
