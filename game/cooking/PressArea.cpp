/*
 * Grows a station item's box collider to the union of its own box and the rectangle of the item's
 * drawing, widened by a margin for items that are not meat pieces when big targets are on.
 */
#include "game/cooking/PressArea.h"

#include "engine/core/Node.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/options/AccessOptions.h"

#include <algorithm>

namespace lg::station {

namespace {

bool isMeatPiece(const Node& item) {
    return item.tag() == "BBQPieces" || item.tag() == "GrillPcs";
}

} // namespace

void fitPressArea(Node& item, BoxCollider& collider) {
    const SpriteRenderer* drawing = item.get<SpriteRenderer>();
    if (!drawing || !drawing->sprite()) return;
    const bool piece = isMeatPiece(item);
    const bool bigger = AccessOptions::current(item.world()).bigTargets;
    if (!piece && !bigger) return;
    // Meat pieces get the bare drawing even with big targets on.
    const float margin = bigger && !piece ? kBigTargetMargin : 0.0f;
    // The drawing's rectangle in the item's own space, and the union with the collider's.
    const Vec2 size = drawing->size();
    const Vec2 pivot = drawing->pivot();
    const Vec2 low{-pivot.x * size.x - margin, -pivot.y * size.y - margin};
    const Vec2 high{(1 - pivot.x) * size.x + margin, (1 - pivot.y) * size.y + margin};
    const Vec2 half{collider.size.x / 2, collider.size.y / 2};
    const Vec2 from{std::min(low.x, collider.center.x - half.x), std::min(low.y, collider.center.y - half.y)};
    const Vec2 to{std::max(high.x, collider.center.x + half.x), std::max(high.y, collider.center.y + half.y)};
    // For example, a centred 2 x 1 drawing with margin 0.3 spans -1.3 to 1.3 by -0.8 to 0.8;
    // joined with a centred 3 x 1 collider it gives 3 x 1.6.
    collider.size = {to.x - from.x, to.y - from.y};
    collider.center = {(from.x + to.x) / 2, (from.y + to.y) / 2};
}

} // namespace lg::station
