#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <string>
#include <vector>

namespace lg {

struct Sprite;

// A CPU particle effect at its node. While playing it emits `burst` particles at the start
// of each cycle of `duration` seconds and `rate` per second during it; a looping effect
// starts the next cycle at once, another stops emitting after one. Particles live in world
// space: they leave from the node (a point, or a random place on a circle or in a box
// turned with the node) in `direction` (degrees, 90 is up, turned with the node) give or
// take `spread` degrees, at a random speed between speedMin and speedMax, fall with
// `gravity`, spin at up to `spin` degrees a second either way, and go from startSize to
// endSize (world width; the height follows the sprite) and startColor to endColor over
// `lifetime` seconds. A missing sprite draws white squares. playOnAwake plays it whenever
// its node becomes active; leaving the active tree stops it and clears its particles.
//
// Each effect draws from its own generator, seeded from the world's one when it wakes, so
// runs with one seed repeat exactly and the game's own draws do not depend on particles.
class ParticleSystem : public Drawable {
  public:
    static constexpr const char* kTypeName = "ParticleSystem";
    static void describe(FieldList<ParticleSystem>& f);

    enum class Shape { Point, Circle, Box };

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Starts a cycle unless it is emitting already (so calling it every frame keeps one
    // stream going).
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // From play() until stop(), or until a one-shot effect's last particle has gone.
    bool isPlaying() const { return playing_; }
    std::size_t particleCount() const { return particles_.size(); }

    int sortingOrder() const { return order_; }
    int orderInLayer() const override { return order_; }
    void setSortingOrder(int order) { order_ = order; }
    const std::string& sortingLayer() const override { return sortingLayer_; }
    void setSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }

    void appendQuads(DrawList& list) const;
    bool draw(DrawList& list, const Context& context) const override;

    // Parameters (scene file fields of the same names).
    const Sprite* sprite = nullptr;
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    int burst = 10;
    float rate = 0;
    float lifetime = 1;
    float speedMin = 1, speedMax = 2;
    float direction = 90;
    float spread = 180;
    Vec2 gravity{0, 0};
    float spin = 0;
    float startSize = 0.3f, endSize = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    std::string shape = "point"; // "point", "circle" (radius) or "box" (boxSize)
    float radius = 0.5f;
    Vec2 boxSize{1, 1};
    int maxParticles = 500;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float rotation;
        float spinSpeed;
        float age;
        float life;
    };

    // Emits its share (World::particleShare) of `count`; the fractions carry over.
    void emit(int count);
    Vec2 emissionOffset();
    void advanceParticles(float dt);
    void advanceEmission(float dt);

    std::string sortingLayer_ = "Default";
    int order_ = 0;
    Shape shape_ = Shape::Point;
    Random random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
    float pendingEmission_ = 0; // fraction of a particle carried between frames
    float shareCarry_ = 0;      // fraction of a particle left over by the particle share
};

} // namespace lg
