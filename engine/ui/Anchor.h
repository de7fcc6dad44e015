#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace lg {

// Pins its node to a point of the visible screen every frame, so that buttons stay in reach
// from 4:3 to 21:9 screens. `edge` names the point: "left", "right", "top", "bottom" (the
// middle of that edge), "topLeft", "topRight", "bottomLeft", "bottomRight" or "center";
// `offset` (world units) is added to it. The node keeps its depth (z).
class Anchor : public Component {
  public:
    static constexpr const char* kTypeName = "Anchor";
    static void describe(FieldList<Anchor>& f);

    // The anchor point of `edge` on a visible rectangle; nullopt for an unknown name.
    static std::optional<Vec2> pointOn(const Rect& visible, const std::string& edge);

    void start() override;
    void update() override;

    std::string edge = "center";
    Vec2 offset{0, 0};

  private:
    void pin();
    bool reported_ = false;
};

} // namespace lg
