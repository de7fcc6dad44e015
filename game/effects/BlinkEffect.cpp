/*
 * Alternates the sprite between clear and white in a routine, drawing a new random wait after each
 * change. The calm-screen option is read once, in start(), so switching it later does not stop a
 * routine already running.
 */
#include "game/effects/BlinkEffect.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/options/AccessOptions.h"

namespace lg {

// A calm screen does not flash: the sprite just stays shown.
void BlinkEffect::start() {
    if (AccessOptions::current(world()).calmScreen) {
        paint(Color::white());
        return;
    }
    startRoutine(blink());
}

Routine BlinkEffect::blink() {
    for (;;) {
        // The renderer is looked up at every step, so removing it ends the loop at the next
        // change.
        if (!paint(Color::clear())) co_return;
        time = world().random().value();
        co_await wait(time);
        if (!paint(Color::white())) co_return;
        time = world().random().value();
        co_await wait(time);
    }
}

bool BlinkEffect::paint(Color color) {
    auto* sprite = node().get<SpriteRenderer>();
    if (!sprite) return false;
    sprite->setColor(color);
    return true;
}

} // namespace lg
