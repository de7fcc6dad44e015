#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace lg {

// Blinks its sprite in a random rhythm, for ever: hidden for a random 0 to 1 s, then shown
// for another. Each step writes plain white (hidden: alpha 0), replacing any tint. On a node
// without a sprite renderer it does nothing.
class BlinkEffect : public Component {
  public:
    static constexpr const char* kTypeName = "BlinkEffect";
    static void describe(FieldList<BlinkEffect>&) {}

    void start() override;

  private:
    Routine blink();
    // False when the node has no sprite renderer to write (the blinking then ends).
    bool paint(Color color);

    float time = 0; // the random wait of the current step, seconds
};

} // namespace lg
