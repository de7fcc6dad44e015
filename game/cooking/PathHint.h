#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/cooking/HintRoute.h"

#include <vector>

namespace lg {

class Making;
class SpriteRenderer;

// Shows a child who waits the way: when the item of a drag stage has not moved for a few
// seconds, a hand takes a faint copy of it along its way to the target, leaving a trail of
// dots, and does it again for as long as the child waits. A tap on the item (instead of a
// drag) wiggles it and shows the way at once. It only watches the station: the hand, the
// copy and the dots are sprites without colliders, so no press ever lands on them.
class PathHint : public Component {
  public:
    static constexpr const char* kTypeName = "PathHint";
    static void describe(FieldList<PathHint>& f);

    static constexpr double kIdleSeconds = 4;
    // A press and release this short and this close together is a tap.
    static constexpr double kTapSeconds = 0.35;
    static constexpr float kTapDistance = 0.35f;

    NodeHandle hand;
    NodeHandle ghost; // the copy of the item is built under it
    std::vector<NodeHandle> dots;

    void start() override;
    void update() override;

    // True while the hand is out.
    bool showing() const { return elapsed_ >= 0; }
    const HintRoute& route() const { return route_; }

  private:
    struct GhostSprite {
        SpriteRenderer* sprite;
        float alpha;
    };

    const Making* station() const;
    // Whether the item waits to be moved now.
    bool waits(Node& item) const;
    void follow(const HintRoute& now);
    void watchPresses();
    void tapped(Node& item);
    void play();
    void advance();
    void stop();
    void buildGhost(const Node& item);
    void copyLooks(const Node& from, Node& to);
    void clearGhost();
    void place(float travelled, float shown, float grip);
    float travelSeconds() const;
    float dotFraction(std::size_t k) const;

    HintRoute route_;
    double idle_ = 0;
    double elapsed_ = -1;
    NodeHandle pressed_;
    NodeHandle chosen_; // the item last tapped
    NodeHandle station_;
    double pressedAt_ = 0;
    Vec2 pressPoint_{};
    Vec3 handRest_{1, 1, 1};
    std::vector<GhostSprite> ghostSprites_;
};

} // namespace lg
