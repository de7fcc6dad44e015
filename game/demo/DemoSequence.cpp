/*
 * Runs an endless routine that announces a step, starts its tween and waits stepSeconds before the
 * next. The tweens are not awaited, so stepSeconds alone sets the pace.
 */
#include "game/demo/DemoSequence.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"

namespace lg {

void DemoSequence::start() {
    // Read before the routine starts, because hopStar() measures both ends of the hop from it.
    if (star) starHome_ = star->position();
    startRoutine(show());
}

Routine DemoSequence::show() {
    for (int round = 1;; ++round) {
        announce(round, 1, "Hello, sun!");
        greetSun();
        co_await wait(stepSeconds);
        announce(round, 2, "Wiggle, balloon!");
        wiggleBalloon();
        co_await wait(stepSeconds);
        announce(round, 3, "Hop, little star!");
        hopStar();
        co_await wait(stepSeconds);
        announce(round, 4, "Drag the strawberry!");
        co_await wait(stepSeconds);
    }
}

void DemoSequence::announce(int round, int step, const std::string& caption) {
    world().log().info("demo: round " + std::to_string(round) + " step " + std::to_string(step) + ": " +
                       caption);
    if (!label) return;
    if (auto* text = label->get<Text>()) text->setText(caption);
    // Shrunk first so that each new caption pops up to full size.
    label->setLocalScale({0.6f, 0.6f, 1});
    tween::scale(*label.get(), {1, 1, 1}, 0.45f).ease(Ease::OutBack);
}

void DemoSequence::greetSun() {
    if (!sun) return;
    // Two plays, there and back: a quick grow-and-shrink.
    tween::scaleXY(*sun.get(), {1.25f, 1.25f}, 0.3f).ease(Ease::OutQuad).loops(2, LoopType::Yoyo);
}

void DemoSequence::wiggleBalloon() {
    if (!balloon) return;
    // Six legs of 0.25 s take 1.5 s; an even number of yoyo legs ends at the starting angle.
    tween::localRotateTo(*balloon.get(), 12, 0.25f).ease(Ease::InOutSine).loops(6, LoopType::Yoyo);
}

void DemoSequence::hopStar() {
    if (!star) return;
    Vec3 across = starHome_ + Vec3(1.6f, 0, 0);
    // The halfway mark picks the direction: with home at x = 0, a star at 0 hops to 1.6, and one
    // at 1.6 is past 0.8 and hops home.
    Vec3 target = star->position().x > starHome_.x + 0.8f ? starHome_ : across;
    tween::jump(*star.get(), target, 1.2f, 2, 1.2f).ease(Ease::Linear);
}

} // namespace lg
