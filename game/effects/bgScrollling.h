#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <string_view>

namespace lg {

// Scrolls a background sideways by moving the texture offset of its sprite's material, and
// starts the scene's "collision" and "partical1" particle effects. The material is shared:
// every sprite naming it scrolls together (give the backdrop a material name of its own, and
// a repeating sprite). Logs the offset every frame. Disabling it puts the offset back as it
// was when the scene started.
class bgScrollling : public Component {
  public:
    static constexpr const char* kTypeName = "bgScrollling";
    static void describe(FieldList<bgScrollling>& f) { f.field("speed", &bgScrollling::speed); }

    float speed = 0; // texture widths per second

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    // False when the object or its particle effect is missing.
    bool playParticlesOf(std::string_view name);
    // The material of the node's sprite, or nullptr without a sprite renderer.
    const std::string* material() const;
    float offsetAt(double gameTime) const;

    Vec2 savedOffset{0, 0};
    bool offsetSaved_ = false;
};

} // namespace lg
