/*
 * Tests world points against a box that lives in the node's local space. worldBox() inverts the
 * node's matrix once so that many points can be tested against it, while worldBounds() goes the
 * other way and carries the corners out into the world.
 */
#include "engine/input/BoxCollider.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace lg {

void BoxCollider::describe(FieldList<BoxCollider>& f) {
    f.field("center", &BoxCollider::center);
    f.field("size", &BoxCollider::size);
}

BoxCollider::WorldBox BoxCollider::worldBox() const {
    const Affine m = node().worldMatrix();
    // A node scaled to nothing covers no point (its inverse does not exist).
    if (m.a * m.d - m.b * m.c == 0) return {Affine{}, center, size, true};
    return {m.inverse(), center, size, false};
}

bool BoxCollider::WorldBox::contains(Vec2 world) const {
    if (flat) return false;
    // The point is measured from the box's centre: with size.x = 2, local x from -1 to 1 counts.
    const Vec2 local = toLocal.apply(world) - center;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

} // namespace lg

namespace lg {

Rect BoxCollider::worldBounds() const {
    const Affine m = node().worldMatrix();
    const Vec2 half = size * 0.5f;
    // Starts inside out, so the first corner replaces all four sides.
    Rect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner :
         {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        const Vec2 p = m.apply(center + corner);
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
               std::max(box.maxY, p.y)};
    }
    return box;
}

} // namespace lg
