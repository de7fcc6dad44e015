#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Notification.h"
#include "game/cooking/MovementTest.h"

namespace lg {

// Rubbing a piece in the bowl: the piece moves about inside a small rectangle and every
// movement makes its coating layer more opaque. Once the coating is opaque the piece is done
// and the station's count of rubbed pieces goes up.
class BBQDrag : public Component {
  public:
    static constexpr const char* kTypeName = "BBQDrag";
    static void describe(FieldList<BBQDrag>& f);

    // The piece's local position, bounds included.
    static constexpr float kMinX = -0.43f, kMaxX = 0.34f, kMinY = 0.33f, kMaxY = 0.78f;

    Vec3 offset{};
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void awake() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    // The reference position of the to-and-fro test (fields a and cpos).
    const MovementTest& movement() const { return movement_; }

  private:
    void rub();
    void finish();

    MovementTest movement_;
    bool held_ = false;
};

} // namespace lg
