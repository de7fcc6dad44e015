#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace lg {

// A short wobble of an item that was tapped instead of dragged: "I move, take me along".
// It removes itself when it is over, or as soon as the item is picked up; it gives the item
// back the turn it had, unless a controller has turned it meanwhile.
class Wiggle : public Component {
  public:
    static constexpr const char* kTypeName = "Wiggle";
    static void describe(FieldList<Wiggle>&) {}

    static constexpr float kSeconds = 0.45f;
    static constexpr float kDegrees = 12.0f;
    static constexpr int kSwings = 3;

    void awake() override;
    void update() override;
    void onPointerDown() override;

  private:
    void end();

    Vec3 rest_{};
    Vec3 written_{};
    float elapsed_ = 0;
};

} // namespace lg
