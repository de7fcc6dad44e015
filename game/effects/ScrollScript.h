#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace lg {

// Moves its node at a constant velocity, speed times direction per axis, along the node's
// own axes (turned with its world angle, not scaled). By default: left at 3 units a second.
class ScrollScript : public Component {
  public:
    static constexpr const char* kTypeName = "ScrollScript";
    static void describe(FieldList<ScrollScript>& f) {
        f.field("speed", &ScrollScript::speed);
        f.field("direction", &ScrollScript::direction);
    }

    Vec2 speed{3, 0};      // scene units per second, per axis
    Vec2 direction{-1, 0}; // factor per axis

    void update() override;
};

} // namespace lg
