#pragma once

// The platform input a real device would give, for the frames a test runs.

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "platform/Platform.h"

namespace lg::test {

// The pointer as the coming frames see it (held or not, at a world position), through the
// platform input a real touch would give, until it is set again.
inline void setPointer(World& world, bool down, Vec2 worldPos) {
    const Camera& camera = world.camera();
    Vec2 screen = camera.worldToScreen(worldPos);
    platform::InputFrame frame = world.input().nextFrame();
    frame.pointerDown = down;
    frame.pointerX = screen.x;
    frame.pointerY = screen.y;
    frame.screenWidth = camera.screenWidth();
    frame.screenHeight = camera.screenHeight();
    world.input().setNextFrame(frame);
}

// One frame of `seconds` in which the back key went down; it is up again in the next.
inline void pressBack(World& world, double seconds) {
    platform::InputFrame frame = world.input().nextFrame();
    frame.backPressed = true;
    world.input().setNextFrame(frame);
    world.step(seconds);
    frame.backPressed = false;
    world.input().setNextFrame(frame);
}

} // namespace lg::test
