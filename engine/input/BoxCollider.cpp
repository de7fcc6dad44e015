#include "engine/input/BoxCollider.h"

#include "engine/core/Node.h"

#include <cmath>

namespace lg {

void BoxCollider::describe(FieldList<BoxCollider>& f) {
    f.field("center", &BoxCollider::center);
    f.field("size", &BoxCollider::size);
}

bool BoxCollider::containsWorld(Vec2 world) const {
    Affine m = node().worldMatrix();
    // A node scaled to nothing covers no point (its inverse does not exist).
    if (m.a * m.d - m.b * m.c == 0) return false;
    Vec2 local = m.inverse().apply(world) - center;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

} // namespace lg
