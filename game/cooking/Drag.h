#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Notification.h"

namespace lg {

// The plain drag: the object follows the finger, with no region, target or progress.
class Drag : public Component {
  public:
    static constexpr const char* kTypeName = "Drag";
    static void describe(FieldList<Drag>& f);

    Vec3 offset{};
    Notification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

  private:
    bool held_ = false;
};

} // namespace lg
