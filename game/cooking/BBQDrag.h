#pragma once

#include "engine/core/Fields.h"
#include "game/cooking/WearDownDrag.h"

namespace lg {

// Rubbing a piece in the bowl: the piece moves about inside a small rectangle and every
// movement makes its coating layer more opaque. Once the coating is opaque the piece is done
// and the station's count of rubbed pieces goes up.
class BBQDrag : public WearDownDrag {
  public:
    static constexpr const char* kTypeName = "BBQDrag";
    static void describe(FieldList<BBQDrag>& f);

    // The piece's local position, bounds included.
    static constexpr float kMinX = -0.43f, kMaxX = 0.34f, kMinY = 0.33f, kMaxY = 0.78f;

  private:
    Vec3 measuredPosition() const override;
    Vec3 placeInRegion(Vec2 target) const override;
    void grabbed() override;
    // Rubs the coating one step more opaque, or finishes the piece once it is.
    void worked() override;
    void released() override;
};

} // namespace lg
