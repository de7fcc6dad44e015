/*
 * Stores the answers of two panels in the preferences and hides each panel once it is answered.
 * Accept and Decline share answer(), which acts only after the grown-up check; the privacy panel
 * asks for no check, and its okay button also calls for advertising to start.
 */
#include "game/flow/ConcentAndPolicy.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GrownUpCheck.h"
#include "game/flow/MainMenu.h"

namespace lg {

void ConcentAndPolicy::describe(FieldList<ConcentAndPolicy>& f) {
    f.field("consentPanel", &ConcentAndPolicy::consentPanel);
    f.field("privacyPanel", &ConcentAndPolicy::privacyPanel);
    f.method("Accept", &ConcentAndPolicy::Accept);
    f.method("Decline", &ConcentAndPolicy::Decline);
    f.method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    f.method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

void ConcentAndPolicy::Accept() {
    answer(1);
}

void ConcentAndPolicy::Decline() {
    answer(0);
}

// A choice for the family: only a grown-up past the check makes it.
void ConcentAndPolicy::answer(int consent) {
    GrownUpCheck::ask(world(), [this, consent] {
        // Runs only after a pass: on a failed check nothing is stored and the consent panel stays
        // up.
        world().prefs().setInt(MainMenu::kConsentKey, consent);
        setShown(consentPanel, false);
    });
}

void ConcentAndPolicy::ShowPrivacy() {
    setShown(privacyPanel, true);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
}

void ConcentAndPolicy::PrivacyOkay() {
    setShown(privacyPanel, false);
    // Stored first, so the answer is already in the preferences when advertising is started.
    world().prefs().setInt(MainMenu::kPrivacyKey, 1);
    MainMenu::startAdvertising(world());
}

void ConcentAndPolicy::setShown(const NodeHandle& panel, bool shown) {
    if (Node* n = panel.get()) n->setActive(shown);
}

} // namespace lg
