#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Notification.h"
#include "game/cooking/MovementTest.h"

namespace lg {

// A wear-down move: the object is moved to and fro inside a small fixed region, and every
// movement the to-and-fro test sees is one step of work on it, until the work is complete.
// Rubbing (BBQDrag) and grating (CheeseDrag) say where the object may go and what a step does.
class WearDownDrag : public Component {
  public:
    Vec3 offset{};
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void awake() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    // The reference position of the to-and-fro test (fields a and cpos).
    const MovementTest& movement() const { return movement_; }

  protected:
    // The fields every wear-down drag has, for the describe() of each kind.
    template <class Kind> static void describeFields(FieldList<Kind>& f) {
        Vec3 Kind::*grabOffset = &WearDownDrag::offset;
        f.field("offset", grabOffset);
    }

    // The position the grab offset and the to-and-fro test are taken of.
    virtual Vec3 measuredPosition() const = 0;
    // The local position for the pointer's target (its world position plus the offset).
    virtual Vec3 placeInRegion(Vec2 target) const = 0;
    // After the grab offset is taken and the pick-up sound plays.
    virtual void grabbed() = 0;
    // A drag frame that made progress.
    virtual void worked() = 0;
    // The pointer went up after a grab.
    virtual void released() = 0;

    // The work is complete: lets go, removes this controller and the object's collider, and
    // stops the object's tweens.
    void finish();

  private:
    MovementTest movement_;
    bool held_ = false;
};

} // namespace lg
