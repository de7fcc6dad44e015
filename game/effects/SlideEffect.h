#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

#include <string>

namespace lg {

// A rotate-and-remove sequence kept for a slide-in: attached, it does nothing until someone
// runs slideEffect(). That waits 0.5 s, turns the node to toAngle about axisName ("z": the
// world angle; "x" or "y": that local Euler angle) at degreesPerSecond, or over `seconds`
// when no speed is given, then waits `seconds` from the start of the turn and removes the
// component. isSlideEffectDone is false from the start of a run until its turn completes; a
// turn still going when the component goes carries on but never sets it.
class SlideEffect : public Component {
  public:
    static constexpr const char* kTypeName = "SlideEffect";
    static void describe(FieldList<SlideEffect>&) {}

    static inline bool isSlideEffectDone = true;

    SlideEffect() = default;
    SlideEffect(float toAngle, float seconds, float degreesPerSecond, std::string axisName);

    Routine slideEffect(float toAngle, float seconds, float degreesPerSecond, std::string axisName);
    void rotateDone();

    float givenAngle() const { return angle; }
    float givenTime() const { return time; }
    float givenSpeed() const { return speed; }
    const std::string& givenAxis() const { return axis; }

  private:
    void startTurn(float toAngle, float seconds, float degreesPerSecond, const std::string& axisName);

    float angle = 0;
    float time = 0;
    float speed = 0;
    std::string axis;
};

} // namespace lg
