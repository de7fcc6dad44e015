#include "game/effects/bgScrollling.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lg {

namespace {
constexpr int kParticleSortingOrder = 50;

// The shortest text that reads back as the same float ("0.5", "0.016666668").
std::string floatText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
} // namespace

void bgScrollling::start() {
    if (const std::string* name = material()) {
        savedOffset = world().assets().materials().offset(*name);
        offsetSaved_ = true;
    }
    if (!playParticlesOf("collision")) return;
    playParticlesOf("partical1");
}

void bgScrollling::update() {
    const float x = offsetAt(world().time());
    world().log().info("X1 :" + floatText(x));
    if (const std::string* name = material()) world().assets().materials().setOffset(*name, {x, 0});
}

void bgScrollling::onDisable() {
    // Before its first frame it has changed nothing, so there is nothing to put back.
    if (!offsetSaved_) return;
    if (const std::string* name = material()) world().assets().materials().setOffset(*name, savedOffset);
}

bool bgScrollling::playParticlesOf(std::string_view name) {
    Node* holder = world().find(name);
    auto* particles = holder ? holder->get<ParticleSystem>() : nullptr;
    if (!particles) return false;
    particles->setSortingOrder(kParticleSortingOrder);
    particles->play();
    return true;
}

const std::string* bgScrollling::material() const {
    const auto* sprite = node().get<SpriteRenderer>();
    return sprite ? &sprite->material() : nullptr;
}

float bgScrollling::offsetAt(double gameTime) const {
    double wrapped = std::fmod(gameTime * speed, 1.0);
    if (wrapped < 0) wrapped += 1.0;
    const auto x = static_cast<float>(wrapped);
    // Just below a whole number the float rounds up to 1, which is where 0 is.
    return x < 1.0f ? x : 0.0f;
}

} // namespace lg
