#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <string>

namespace lg {

// Lets the player pick its node up and put it anywhere on screen. Needs a BoxCollider on the
// node for the pointer to find it. While held it is drawn on the drag layer, a little bigger.
class DemoDrag : public Component {
  public:
    static constexpr const char* kTypeName = "DemoDrag";
    static void describe(FieldList<DemoDrag>& f) {
        f.field("liftScale", &DemoDrag::liftScale);
        f.field("dragLayer", &DemoDrag::dragLayer);
        f.field("pickUpSound", &DemoDrag::pickUpSound);
    }

    float liftScale = 1.15f;
    std::string dragLayer = "dragLayer";
    NodeHandle pickUpSound; // a SoundSource, played when the node is picked up

    void awake() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

  private:
    // Where the pointer is, minus where on the node it grabbed, kept inside the screen.
    Vec3 followPosition() const;
    void setDrawnOnTop(bool onTop);

    Vec3 restScale_{1, 1, 1};
    Vec3 grabOffset_{};
    std::string restLayer_;
};

} // namespace lg
