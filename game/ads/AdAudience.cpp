/*
 * Turns the three audience flags into one line of text, each flag picking one of two fixed
 * phrases.
 */
#include "game/ads/AdAudience.h"

namespace lg {

std::string AdAudience::describe() const {
    std::string text = childDirected ? "children's app" : "general audience";
    text += underAgeOfConsent ? ", under the age of consent" : ", of the age of consent";
    text += personalisedAds ? ", personalised ads allowed" : ", no personalised ads";
    return text;
}

} // namespace lg
