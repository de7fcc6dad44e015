#include "game/cooking/HomeGlide.h"

#include "engine/core/Node.h"
#include "game/cooking/StationActions.h"

namespace lg::station {

namespace {

// A tap barely moves the tool: it is simply put back, without a sound.
constexpr float kStillDistance = 0.05f;

} // namespace

Tween glideHome(Node& tool, Vec3 home) {
    if ((tool.localPosition() - home).length() < kStillDistance) {
        tool.setLocalPosition(home);
        return {};
    }
    playSound(tool.world(), "slide home");
    return tween::localMove(tool, home, kHomeGlideSeconds).ease(Ease::OutQuad);
}

} // namespace lg::station
