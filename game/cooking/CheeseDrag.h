#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Notification.h"
#include "game/cooking/MovementTest.h"

namespace lg {

// Grating: the cheese block moves up and down along the crusher, and every movement shrinks
// it a little while crumbs fall. At 0.4 of its size grating ends and the station goes on.
class CheeseDrag : public Component {
  public:
    static constexpr const char* kTypeName = "CheeseDrag";
    static void describe(FieldList<CheeseDrag>& f);

    static constexpr float kRailX = -2.95f, kMinY = 1.18f, kMaxY = 2.24f;
    static constexpr float kShrinkStep = 0.005f, kDoneScale = 0.4f;

    Vec3 offset{};
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void awake() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    // The reference position of the to-and-fro test (fields a and cpos).
    const MovementTest& movement() const { return movement_; }

  private:
    void grate();
    void finish();

    MovementTest movement_;
    bool held_ = false;
};

} // namespace lg
