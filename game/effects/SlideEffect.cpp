/*
 * Runs a timed turn as a routine: pause, start a tween, wait, remove the component. The flag it
 * lowers at the start is static, so all instances share it, and the tween's completion callback
 * raises it again.
 */
#include "game/effects/SlideEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include <utility>

namespace lg {

SlideEffect::SlideEffect(float toAngle, float seconds, float degreesPerSecond, std::string axisName)
    : angle(toAngle), time(seconds), speed(degreesPerSecond), axis(std::move(axisName)) {}

// Works from its own arguments; the values given to the constructor are not read here.
Routine SlideEffect::slideEffect(float toAngle, float seconds, float degreesPerSecond, std::string axisName) {
    isSlideEffectDone = false;
    co_await wait(0.5);
    startTurn(toAngle, seconds, degreesPerSecond, axisName);
    co_await wait(seconds);
    remove();
}

void SlideEffect::rotateDone() {
    isSlideEffectDone = true;
}

void SlideEffect::startTurn(float toAngle, float seconds, float degreesPerSecond,
                            const std::string& axisName) {
    const bool bySpeed = degreesPerSecond > 0;
    // One number carries either meaning: with speed 90 and 2 seconds it is 90, which speedBased()
    // below marks as degrees per second.
    const float durationOrSpeed = bySpeed ? degreesPerSecond : seconds;
    // An unknown axis returns before a callback is attached, so the flag stays false.
    Tween turn;
    if (axisName == "z")
        turn = tween::rotateTo(node(), toAngle, durationOrSpeed);
    else if (axisName == "x" || axisName == "y")
        turn = tween::localRotateAxisTo(node(), axisName[0], toAngle, durationOrSpeed);
    else
        return world().log().error("SlideEffect on \"" + node().name() + "\": unknown axis \"" + axisName +
                                   "\"");
    if (bySpeed) turn.speedBased();
    turn.onComplete(this, [this] { rotateDone(); });
}

} // namespace lg
