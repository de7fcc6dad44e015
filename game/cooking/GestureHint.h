#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace lg {

class Making;

// Shows a child who waits the two moves that have no way to follow: at the rubbing, the glove
// rubs to and fro over the piece that still needs it (the next piece once one is done), and
// at the end the next button swells twice, then the glove comes and presses it. Like the
// hand that shows the way, it starts after a few seconds without a press, goes the moment a
// finger is down, and comes back for as long as the child waits. The glove is a sprite
// without a collider, so no press lands on it.
class GestureHint : public Component {
  public:
    static constexpr const char* kTypeName = "GestureHint";
    static void describe(FieldList<GestureHint>& f);

    static constexpr double kIdleSeconds = 4;
    static constexpr double kRubSeconds = 2.4; // three strokes there and back
    static constexpr float kRubReach = 0.45f;  // units either side of the piece
    static constexpr double kPulseSeconds = 1.2;
    static constexpr float kPulseScale = 1.15f;

    NodeHandle glove;

    void start() override;
    void update() override;
    void onDisable() override;

    enum class Show { None, Rub, Press };
    Show shown() const { return elapsed_ >= 0 ? kind_ : Show::None; }

  private:
    const Making* station() const;
    void follow(Show kind, Node* item);
    void begin();
    void advance();
    void placeRub(double t);
    void placePress(double t);
    void stop();
    void showGlove(Vec2 at, float alpha, float rotation, float grip);
    double length() const;
    double pulseSeconds() const;

    NodeHandle station_;
    Show kind_ = Show::None;
    NodeHandle item_;
    double idle_ = 0;
    double elapsed_ = -1;
    Vec3 gloveRest_{1, 1, 1};
    Vec3 itemRest_{1, 1, 1};
    bool calm_ = false;
};

} // namespace lg
