#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// A highlight band that sweeps across the node's sprite while the effect is enabled
// (switch it with setEnabled): each sweep crosses the sprite in 1 / speed seconds, then
// the sprite rests for `interval` seconds before the next. The first sweep starts when the
// effect is switched on.
class ShineEffect : public Component {
  public:
    static constexpr const char* kTypeName = "ShineEffect";
    static void describe(FieldList<ShineEffect>& f);

    void onEnable() override;

    // Where the band is across the sprite now, 0..1, or -1 while resting or off.
    float bandPosition() const;

    float speed = 1.2f;
    float interval = 1.5f;

  private:
    double since_ = 0; // game time of switching on
};

} // namespace lg
