#pragma once

#include <string>

namespace lg {

// What the facade tells every ad network before it starts: the game is made for children,
// and its ads are never picked from what is known about the player or the device. It is
// the same whatever a parent answered to the consent question.
struct AdAudience {
    bool childDirected = true;
    bool underAgeOfConsent = true;
    bool personalisedAds = false;

    static AdAudience children() { return {}; }
    // "children's app, under the age of consent, no personalised ads", for the house ads' log.
    std::string describe() const;
};

} // namespace lg
