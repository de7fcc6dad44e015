#pragma once

// The attention effects on the headless engine: a World with the game's components and a
// clock in effect seconds, counted from the frame in which the effects start.

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameComponents.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace lg::test {

class EffectTest : public EngineTest {
  protected:
    static constexpr double kFrameSeconds = EngineFixture::kFrame;

    EffectTest() { registerGameComponents(registry); }

    Node& spriteNode(const std::string& name, Vec3 position = {}) {
        Node& node = world().createNode(name);
        node.setLocalPosition(position);
        node.addComponent<SpriteRenderer>();
        return node;
    }

    // Seconds since the effects started: start() runs in the first frame, at 1/60 s.
    double effectTime() { return world().time() - kFrameSeconds; }
    // Steps until `seconds` of effect time have passed (the first step starts the effects).
    void runTo(double seconds) {
        if (world().frameCount() == 0) step();
        while (effectTime() < seconds - 1e-9)
            step();
    }

    // An angle's place on the dial, 0 up to 360.
    static float dial(float degrees) {
        const float wrapped = std::fmod(degrees, 360.0f);
        return wrapped < 0 ? wrapped + 360.0f : wrapped;
    }
    // The smaller angle between two dial places.
    static float dialGap(float a, float b) {
        const float gap = std::fabs(dial(a) - dial(b));
        return gap > 180 ? 360 - gap : gap;
    }
};

} // namespace lg::test
