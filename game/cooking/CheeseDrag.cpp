/*
 * Grates the cheese block: each worked step takes 0.005 off its x and y scale, so going from the
 * 0.8 the station gives it down to 0.4 takes about 80 steps.
 */
#include "game/cooking/CheeseDrag.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/cooking/Making.h"
#include "game/cooking/StationActions.h"

#include <algorithm>

namespace lg {

using namespace station;

void CheeseDrag::describe(FieldList<CheeseDrag>& f) {
    describeFields(f);
}

Vec3 CheeseDrag::measuredPosition() const {
    return node().position();
}

// Only up and down along the rail.
Vec3 CheeseDrag::placeInRegion(Vec2 target) const {
    return {kRailX, std::clamp(target.y, kMinY, kMaxY), 0};
}

void CheeseDrag::grabbed() {
    tween::pause(node());
}

void CheeseDrag::worked() {
    Vec3 scale = node().localScale();
    // Tested before shrinking, so the step that reaches the limit still drops crumbs and the next
    // one ends grating and passes control to crusherOut. Testing x is enough, as both axes shrink
    // alike.
    if (scale.x <= kDoneScale) {
        finish();
        stopParticles(world(), "cheesepar");
        Node* station = world().find("Making");
        if (Making* making = station ? station->get<Making>() : nullptr) making->crusherOut(node());
        return;
    }
    playParticles(world(), "cheesepar");
    node().setLocalScale({scale.x - kShrinkStep, scale.y - kShrinkStep, 0});
}

void CheeseDrag::released() {
    stopParticles(world(), "cheesepar");
}

} // namespace lg
