#pragma once

// The engine for tween tests, with a few helpers: nodes made in one call, a component that
// runs code in its update(), and a list of completion callbacks in the order they ran.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lg::test {

// Runs `action` in each update() while it is set; the action may clear itself.
class OnUpdate : public Component {
  public:
    void update() override {
        if (action) action();
    }
    std::function<void()> action;
};

// A component that only owns callbacks.
class CallbackOwner : public Component {};

class TweenTest : public EngineTest {
  protected:
    Node& makeNode(const std::string& name, Vec3 position = {}) {
        Node& node = world().createNode(name);
        node.setLocalPosition(position);
        return node;
    }
    Node& makeSprite(const std::string& name, Color color) {
        Node& node = makeNode(name);
        node.addComponent<SpriteRenderer>().setColor(color);
        return node;
    }
    // A callback that notes `what` and the frame it ran in.
    std::function<void()> note(std::string what) {
        return [this, what = std::move(what)] { completions.push_back({what, world().frameCount()}); };
    }
    std::vector<std::string> completedNames() const {
        std::vector<std::string> names;
        for (const auto& c : completions)
            names.push_back(c.what);
        return names;
    }
    // Steps until `done` (checked after each frame) and returns the frames taken; fails past `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int frames = 1; frames <= limit; ++frames) {
            step();
            if (done()) return frames;
        }
        ADD_FAILURE() << "not done after " << limit << " frames";
        return -1;
    }
    std::size_t activeTweens() { return world().tweens().activeCount(); }

    struct Completion {
        std::string what;
        std::uint64_t frame;
    };
    std::vector<Completion> completions;
};

// For values that went through an ease and a lerp: EXPECT_TRUE(near(a, b)).
inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    const Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace lg::test
