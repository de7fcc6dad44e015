#pragma once

// How big a tap target is on a phone: the span of a node's hit area (what the pointer can
// land on, collider or button sprite), through its middle, in device-independent pixels.

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/HitTest.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace lg::test {

// A 2400 x 1080 phone of about 400 dpi: 2.5 screen pixels to a dp.
constexpr int kPhoneWidth = 2400;
constexpr int kPhoneHeight = 1080;
constexpr float kPhonePixelsPerDp = 2.5f;
// What a child's finger wants.
constexpr float kChildTargetDp = 64;

struct TargetSpan {
    float widthDp = 0;
    float heightDp = 0;
    float smallerDp() const { return std::min(widthDp, heightDp); }
};

// Walks out from the node's middle in small steps along both axes while it is still the
// node's own target there.
inline TargetSpan targetSpan(const World& world, Node& node) {
    const Vec3 middle = node.position();
    const float unitsPerStep = 0.01f;
    const auto reach = [&](Vec2 direction) {
        float units = 0;
        while (units < 20 &&
               HitTest::targetAt(node, Vec2{middle.x, middle.y} + direction * (units + unitsPerStep)).node)
            units += unitsPerStep;
        return units;
    };
    const Camera& camera = world.camera();
    const float pixelsPerUnit = float(camera.screenHeight()) / (2 * camera.screenHalfHeight());
    const auto dp = [&](float units) { return units * pixelsPerUnit / kPhonePixelsPerDp; };
    return {dp(reach({1, 0}) + reach({-1, 0})), dp(reach({0, 1}) + reach({0, -1}))};
}

} // namespace lg::test
