#include "game/cooking/BBQDrag.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cooking/StationActions.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

namespace lg {

using namespace station;

void BBQDrag::describe(FieldList<BBQDrag>& f) {
    describeFields(f);
}

Vec3 BBQDrag::measuredPosition() const {
    return node().localPosition();
}

// Clamps in local units, as measuredPosition reports them: a target of (0.5, 0.2) lands on (0.34,
// 0.33), with z set to 0.
Vec3 BBQDrag::placeInRegion(Vec2 target) const {
    return {std::clamp(target.x, kMinX, kMaxX), std::clamp(target.y, kMinY, kMaxY), 0};
}

void BBQDrag::grabbed() {
    hidePointer(world(), "pointer3");
}

// The movement that brings the coating to full opacity does not finish the piece; the next one
// finds alpha at 1 or more, finishes it and counts it.
void BBQDrag::worked() {
    Node* coating = firstChild(&node());
    float alpha = spriteAlpha(coating);
    if (alpha < 1) {
        setWhiteAlpha(coating, alpha + 0.1f);
        return;
    }
    finish();
    std::int32_t& count = GameManager::Instance(world()).piecesCount;
    ++count;
    world().log().info("placement count" + std::to_string(count));
}

void BBQDrag::released() {
    showPointer(world(), "pointer3");
}

} // namespace lg
