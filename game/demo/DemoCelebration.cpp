/*
 * Answers each click by raising a counter, logging it and setting off sound, sparkles, caption and
 * star spin independently, so an unset handle drops only its own part.
 */
#include "game/demo/DemoCelebration.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

namespace lg {

void DemoCelebration::celebrate() {
    ++count_;
    world().log().info("demo: celebration " + std::to_string(count_));
    if (sound)
        if (auto* source = sound->get<SoundSource>()) source->play();
    if (sparkles)
        if (auto* particles = sparkles->get<ParticleSystem>()) particles->play();
    if (caption)
        if (auto* text = caption->get<Text>()) text->setText("Pop! x" + std::to_string(count_));
    spinStar();
}

void DemoCelebration::spinStar() {
    if (!star) return;
    // Spin on to the next whole turn, so quick clicks in a row still leave the star upright.
    Node* spun = star.get();
    float angle = spun->localRotation().z;
    // The target lies strictly ahead of the current angle: from 200 it is 360, and from exactly
    // 360 it is 720, so a click on an upright star still gives a full turn.
    float upright = (std::floor(angle / 360.0f) + 1) * 360.0f;
    tween::value(*spun, angle, upright, 0.8f, [spun](float z) {
        Vec3 rotation = spun->localRotation();
        spun->setLocalRotation({rotation.x, rotation.y, z});
    }).ease(Ease::OutBack);
}

} // namespace lg
