#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/autoplay/Autoplayer.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/cooking/Drag.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/demo/DemoBackdrop.h"
#include "game/demo/DemoCelebration.h"
#include "game/demo/DemoDrag.h"
#include "game/demo/DemoSequence.h"
#include "game/demo/DemoTween.h"
#include "game/flow/LoadingScene.h"

namespace lg {

void registerGameComponents(ComponentRegistry& registry) {
    registry.add<DemoBackdrop>();
    registry.add<DemoCelebration>();
    registry.add<DemoDrag>();
    registry.add<DemoSequence>();
    registry.add<DemoTween>();
    registry.add<MobAdsNetwork>();
    registry.add<Autoplayer>();
    registry.add<Making>();
    registry.add<Making_Drag>();
    registry.add<BBQDrag>();
    registry.add<CheeseDrag>();
    registry.add<Drag>();
    registry.add<LoadingScene>();
}

} // namespace lg
