#pragma once

#include "game/ads/AdSettings.h"
#include "game/ads/KorvaNetwork.h"
#include "game/ads/NimboNetwork.h"

#include <functional>
#include <memory>
#include <optional>

namespace lg {

class Node;

// The two networks behind the ad facade.
struct AdNetworks {
    std::unique_ptr<NimboNetwork> nimbo;
    std::unique_ptr<KorvaNetwork> korva;
};

// What the ad facade is built with, process-wide like the facade itself: the app puts in the
// settings it read at start-up, tests put in their own networks.
class AdServices {
  public:
    // Makes the networks for the facade on `facade` (the house networks draw below it).
    using NetworkMaker = std::function<AdNetworks(Node& facade, const AdSettings& settings)>;

    static AdServices& Instance();

    // Empty: the facade reads settings.json of the asset folder itself.
    std::optional<AdSettings> settings;
    // Empty: the house-ad networks.
    NetworkMaker makeNetworks;

    // The networks to use now.
    AdNetworks make(Node& facade, const AdSettings& settings) const;
    // Back to a fresh process's state.
    void reset();
};

// Both networks as ads drawn by the game itself, for desktop and web.
AdNetworks makeHouseAdNetworks(Node& facade, const AdSettings& settings);

} // namespace lg
