#pragma once

// The game's own scenes in a test: a World over the built asset folder, with the engine's
// and the game's components registered, recording fakes for the device and sound, an
// in-memory preference store. Each fixture's world holds its own round, so nothing needs
// resetting between tests.
//
//   lg::test::GameFixture fx;
//   fx.startScene("Making", 4);  // dish 4
//   fx.runFor(1.4);

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/cooking/Making.h"
#include "game/flow/GameManager.h"
#include "platform/Platform.h"
#include "platform/headless/FilePrefs.h"
#include "platform/headless/MemoryPrefs.h"
#include "tests/engine/WorldFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg::test {

// Optional for a fixture: what draws pictures and where they are kept (the plate's photo,
// the fridge).
struct GamePictures {
    platform::Renderer* renderer = nullptr;
    platform::PhotoStore* photos = nullptr;
};

class GameFixture : public WorldFixture {
  public:
    // With a path, the preference store is that file (so two fixtures can be two launches).
    explicit GameFixture(const std::string& prefsPath = {}, GamePictures pictures = {})
        : WorldFixture(prefsPath.empty() ? platform::memoryPrefs() : platform::filePrefs(prefsPath),
                       LG_ASSET_DIR) {
        registerGameComponents(registry);
        openWorld(pictures.renderer, pictures.photos);
    }
    ~GameFixture() { closeWorld(); }

    // Loads a scene of the game at once, with the dish chosen as the selection would.
    bool startScene(const std::string& name, int dish = 0) {
        round().SelectionButton = dish;
        return world_->loadSceneNow(name);
    }

    // Frames until `seconds` of game time have passed (rounded to whole frames).
    void runFor(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }
    // Steps until `done` or `maxSeconds`; true when done.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    Node* find(std::string_view name) const { return world_->find(name); }
    Node& get(std::string_view name) const {
        Node* node = world_->find(name);
        if (!node) throw std::runtime_error("no active node named " + std::string(name));
        return *node;
    }
    // Any node of the tree by name, active or not (find() sees the active ones only).
    Node* anyNode(std::string_view name) const {
        Node* found = nullptr;
        world_->forEachNode([&](Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        return found;
    }
    Node& node(std::string_view name) const {
        Node* n = anyNode(name);
        if (!n) throw std::runtime_error("no node named " + std::string(name));
        return *n;
    }
    Making& making() const { return *get("Making").get<Making>(); }
    // The round's record of this fixture's world.
    GameManager& round() const { return GameManager::Instance(*world_); }

    // Presses at `from`, moves to `to` in `frames` steps (one per frame), keeps holding.
    void pressAndMove(Vec2 from, Vec2 to, int frames = 20) {
        pointer(true, from);
        step();
        for (int i = 1; i <= frames; ++i) {
            pointer(true, from + (to - from) * (float(i) / float(frames)));
            step();
        }
    }
    void release() {
        pointer(false, lastPointer());
        step();
    }
    void tap(Vec2 at) {
        pointer(true, at);
        step();
        release();
    }
    // Taps the middle of a node (where its sprite or collider is).
    void tap(std::string_view name) { tap(get(name).position().xy()); }

    // The game time of the first log line containing `text`, if any.
    std::optional<double> timeOf(std::string_view text) const {
        for (const LogLine& line : logLines)
            if (line.text.find(text) != std::string::npos) return line.time;
        return std::nullopt;
    }
    bool logged(std::string_view text) const { return timeOf(text).has_value(); }

  private:
    Vec2 lastPointer() const {
        const platform::InputFrame& frame = world_->input().nextFrame();
        return world_->camera().screenToWorld({frame.pointerX, frame.pointerY});
    }
};

} // namespace lg::test
