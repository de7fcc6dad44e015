#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace lg {

// The node's pointer hit area: a box in the node's local space (so it turns and scales with
// the node). A node with an enabled collider receives pointer-down, drag and up.
class BoxCollider : public Component {
  public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void describe(FieldList<BoxCollider>& f);

    // The box as it stands in the world, to test many points against at one moment.
    struct WorldBox {
        Affine toLocal;
        Vec2 center, size;
        bool flat = false; // scaled to nothing: it covers no point
        bool contains(Vec2 world) const;
    };
    WorldBox worldBox() const;
    // True when the world point lies inside the box (edges included).
    bool containsWorld(Vec2 world) const { return worldBox().contains(world); }
    // The world rectangle around the box, turned and scaled with the node.
    Rect worldBounds() const;

    Vec2 center{0, 0};
    Vec2 size{1, 1};
};

} // namespace lg
