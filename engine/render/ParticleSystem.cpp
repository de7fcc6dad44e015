/*
 * Simulates particles on the CPU and turns them into quads for a DrawList. play() opens a cycle
 * with a burst; each update() then ages and moves the live particles before it emits new ones, and
 * emit() is the one place where particles are created. emitting_ says whether new ones are still
 * coming, while playing_ also covers the time in which a one-shot effect's last particles die out.
 * Drawing only reads this state, so it does not advance the effect.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace lg {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Vec2 unitVector(float degrees) {
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

} // namespace

void ParticleSystem::describe(FieldList<ParticleSystem>& f) {
    f.field("sprite", &ParticleSystem::sprite);
    f.field("duration", &ParticleSystem::duration);
    f.field("looping", &ParticleSystem::looping);
    f.field("playOnAwake", &ParticleSystem::playOnAwake);
    f.field("burst", &ParticleSystem::burst);
    f.field("rate", &ParticleSystem::rate);
    f.field("lifetime", &ParticleSystem::lifetime);
    f.field("speedMin", &ParticleSystem::speedMin);
    f.field("speedMax", &ParticleSystem::speedMax);
    f.field("direction", &ParticleSystem::direction);
    f.field("spread", &ParticleSystem::spread);
    f.field("gravity", &ParticleSystem::gravity);
    f.field("spin", &ParticleSystem::spin);
    f.field("startSize", &ParticleSystem::startSize);
    f.field("endSize", &ParticleSystem::endSize);
    f.field("startColor", &ParticleSystem::startColor);
    f.field("endColor", &ParticleSystem::endColor);
    f.field("shape", &ParticleSystem::shape);
    f.field("radius", &ParticleSystem::radius);
    f.field("boxSize", &ParticleSystem::boxSize);
    f.field("maxParticles", &ParticleSystem::maxParticles);
    f.field("sortingLayer", &ParticleSystem::sortingLayer_);
    f.field("orderInLayer", &ParticleSystem::order_);
}

void ParticleSystem::awake() {
    random_.seed(static_cast<std::uint64_t>(world().random().range(0, INT_MAX)));
    // The name is resolved once; changing `shape` afterwards has no effect until awake() runs
    // again.
    if (shape == "point")
        shape_ = Shape::Point;
    else if (shape == "circle")
        shape_ = Shape::Circle;
    else if (shape == "box")
        shape_ = Shape::Box;
    else
        world().log().error("ParticleSystem on \"" + node().name() + "\": unknown shape \"" + shape +
                            "\" (point, circle or box); emitting from a point");
    // Only reports the values; play() makes the same test and refuses to start.
    if (duration <= 0 || lifetime <= 0)
        world().log().error("ParticleSystem on \"" + node().name() +
                            "\": duration and lifetime must be above 0; it stays still");
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

// stop() alone would leave live particles frozen, to reappear when the node is enabled again.
void ParticleSystem::onDisable() {
    stop();
    particles_.clear();
}

void ParticleSystem::play() {
    // A lifetime above 0 matters for drawing too: it becomes the particle's life, which
    // appendQuads divides by.
    if (emitting_ || duration <= 0 || lifetime <= 0) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    pendingEmission_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::update() {
    float dt = world().deltaTime();
    // Old particles move first, so those emitted below start at age 0 and are not moved until the
    // next update.
    advanceParticles(dt);
    if (emitting_) advanceEmission(dt);
    // A one-shot effect plays until its last particle has gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::advanceParticles(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity acts within the same step: from rest, with
        // gravity -10 and dt 0.1, the speed becomes -1 and the particle moves by -0.1.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spinSpeed * dt;
    }
    // Removing at age == life keeps the fraction in appendQuads below 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::advanceEmission(float dt) {
    cycleTime_ += dt;
    pendingEmission_ += rate * dt;
    // Whole particles go out and the fraction waits: at rate 25 and dt 0.1, 2.5 are due, 2 leave
    // and 0.5 stays, so the next frame emits 3.
    int due = static_cast<int>(pendingEmission_);
    pendingEmission_ -= static_cast<float>(due);
    emit(due);
    // The small tolerance stops rounding in the summed frame times from delaying the end of a
    // cycle by a frame.
    if (cycleTime_ < duration - 1e-6) return;
    if (looping) {
        // Subtracting keeps the overshoot, so cycles do not drift: with duration 1, a time of 1.03
        // starts the next cycle at 0.03.
        cycleTime_ -= duration;
        emit(burst);
    } else {
        emitting_ = false;
    }
}

// Gives an offset in the node's own space, centred on it; emit() applies the world matrix.
Vec2 ParticleSystem::emissionOffset() {
    switch (shape_) {
    case Shape::Circle: {
        // sqrt keeps the points evenly spread over the disc.
        float r = radius * std::sqrt(random_.value());
        return unitVector(random_.range(0.0f, 360.0f)) * r;
    }
    case Shape::Box:
        return {(random_.value() - 0.5f) * boxSize.x, (random_.value() - 0.5f) * boxSize.y};
    case Shape::Point:
        break;
    }
    return {};
}

void ParticleSystem::emit(int count) {
    shareCarry_ += static_cast<float>(count) * world().particleShare();
    // With a share of 0.5, two calls for 5 give 2 and then 3. The 1e-4 lets a sum such as 2.99999
    // count as 3; the carry would then fall just below 0, which the max prevents.
    count = static_cast<int>(shareCarry_ + 1e-4f);
    shareCarry_ = std::max(0.0f, shareCarry_ - static_cast<float>(count));
    Affine m = node().worldMatrix();
    float baseAngle = direction + node().rotationZ();
    // At maxParticles the rest of the count is dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p{};
        p.position = m.apply(emissionOffset());
        float angle = baseAngle + random_.range(-spread, spread);
        p.velocity = unitVector(angle) * random_.range(speedMin, speedMax);
        p.spinSpeed = random_.range(-spin, spin);
        p.life = lifetime;
        particles_.push_back(p);
    }
}

bool ParticleSystem::draw(DrawList& list, const Context& context) const {
    if (sprite) {
        // Called for its effect, as the result is unused; appendQuads reads the texture from the
        // sprite afterwards.
        context.assets.texture(*sprite);
        // Art still downloading is left out rather than drawn as a white box.
        if (context.assets.arriving(*sprite)) return true;
    }
    appendQuads(list);
    return true;
}

void ParticleSystem::appendQuads(DrawList& list) const {
    UvRect uv;
    platform::TextureId texture = 0;
    float aspect = 1; // height over width
    if (sprite) {
        uv = {sprite->u0, sprite->v0, sprite->u1, sprite->v1};
        texture = sprite->texture;
        // A sprite 2 wide and 1 high gives 0.5, so a particle 0.3 wide is 0.15 high.
        aspect = sprite->size.y / sprite->size.x;
    }
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float width = lerp(startSize, endSize, t);
        Vec2 half{width * 0.5f, width * aspect * 0.5f};
        Affine m = Affine::trs(p.position, p.rotation, {1, 1});
        list.addQuad(texture,
                     {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}), m.apply({half.x, half.y}),
                      m.apply({-half.x, half.y})},
                     uv, lerp(startColor, endColor, t));
    }
}

} // namespace lg
