#pragma once

#include "engine/core/Fields.h"
#include "game/cooking/WearDownDrag.h"

namespace lg {

// Grating: the cheese block moves up and down along the crusher, and every movement shrinks
// it a little while crumbs fall. At 0.4 of its size grating ends and the station goes on.
class CheeseDrag : public WearDownDrag {
  public:
    static constexpr const char* kTypeName = "CheeseDrag";
    static void describe(FieldList<CheeseDrag>& f);

    static constexpr float kRailX = -2.95f, kMinY = 1.18f, kMaxY = 2.24f;
    static constexpr float kShrinkStep = 0.005f, kDoneScale = 0.4f;

  private:
    Vec3 measuredPosition() const override;
    Vec3 placeInRegion(Vec2 target) const override;
    void grabbed() override;
    // Shrinks the block one step while crumbs fall, or ends grating once it is small enough.
    void worked() override;
    void released() override;
};

} // namespace lg
