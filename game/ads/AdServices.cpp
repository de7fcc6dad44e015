/*
 * Holds the settings and network maker the ad facade is built with, and makes its networks: an
 * installed maker wins, otherwise the house-ad pair is built.
 */
#include "game/ads/AdServices.h"

#include "engine/core/Node.h"
#include "game/ads/HouseAdStage.h"
#include "game/ads/HouseKorvaNetwork.h"
#include "game/ads/HouseNimboNetwork.h"

namespace lg {

AdServices& AdServices::Instance() {
    static AdServices* services = new AdServices; // never freed, like the facade it serves
    return *services;
}

AdNetworks AdServices::make(Node& facade, const AdSettings& adSettings) const {
    return makeNetworks ? makeNetworks(facade, adSettings) : makeHouseAdNetworks(facade, adSettings);
}

void AdServices::reset() {
    settings.reset();
    makeNetworks = nullptr;
}

// Both networks share one stage on a child node of the facade; only the second is also given the
// settings.
AdNetworks makeHouseAdNetworks(Node& facade, const AdSettings& settings) {
    Node& stageNode = facade.createChild("HouseAds");
    HouseAdStage& stage = stageNode.addComponent<HouseAdStage>(settings.houseAds);
    return {std::make_unique<HouseNimboNetwork>(stage), std::make_unique<HouseKorvaNetwork>(stage, settings)};
}

} // namespace lg
