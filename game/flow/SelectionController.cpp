/*
 * Locks dish buttons according to the preferences and offers a rewarded ad to unlock one. On awake
 * each lock icon's name is looked up as a key; later ShowVideoAdPanel remembers the pressed icon
 * in videoIcon_, ShowVideoAd requests the ad, and the outcome returns through callBack to onsucess
 * or onreject. Because the icon's node name is the key, renaming it in the scene loses the unlocks
 * stored under the old name.
 */
#include "game/flow/SelectionController.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/ads/MobAdsNetwork.h"

namespace lg {

namespace {

// The dish button a lock icon sits on.
Button* dishButtonOf(const Node& lockIcon) {
    // Null when the icon has no parent or the parent has no Button; callers must check.
    return lockIcon.parent() ? lockIcon.parent()->get<Button>() : nullptr;
}

} // namespace

void SelectionController::describe(FieldList<SelectionController>& f) {
    f.field("videoAdPanel", &SelectionController::videoAdPanel);
    f.field("noInternetPanel", &SelectionController::noInternetPanel);
    f.field("locksIcons", &SelectionController::locksIcons);
    f.method("ShowVideoAdPanel", &SelectionController::ShowVideoAdPanel);
    f.method("CloseVideoAdPanel", &SelectionController::CloseVideoAdPanel);
    f.method("ShowVideoAd", &SelectionController::ShowVideoAd);
    f.method("CloseNoInterNetPanel", &SelectionController::CloseNoInterNetPanel);
}

void SelectionController::awake() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world())) ads->ShowBanner();
    for (const NodeHandle& icon : locksIcons)
        if (Node* lockIcon = icon.get()) applyStoredUnlock(*lockIcon);
}

void SelectionController::applyStoredUnlock(Node& lockIcon) {
    Button* dish = dishButtonOf(lockIcon);
    if (world().prefs().getInt(lockIcon.name()) == 1) {
        if (dish) dish->setInteractable(true);
        lockIcon.destroy();
        return;
    }
    if (dish) dish->setInteractable(false);
    world().log().error(lockIcon.name());
}

void SelectionController::ShowVideoAdPanel() {
    setPanel(videoAdPanel, true);
    // The lock icon just pressed is the input's selected object.
    videoIcon_ = NodeHandle(world().input().selectedObject());
}

void SelectionController::CloseVideoAdPanel() {
    setPanel(videoAdPanel, false);
}

void SelectionController::ShowVideoAd() {
    // The callbacks hold a node handle instead of this, because the ad's answer may come after the
    // scene has gone; callBack then finds no node and does nothing.
    NodeHandle self(&node());
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world()))
        ads->ShowRewardedAd([self] { callBack(self, &SelectionController::onsucess); },
                            [self] { callBack(self, &SelectionController::onreject); });
    // The failure may already have been told inside the request.
    setPanel(videoAdPanel, false);
}

void SelectionController::callBack(NodeHandle self, void (SelectionController::*handler)()) {
    if (Node* n = self.get())
        if (SelectionController* controller = n->get<SelectionController>()) (controller->*handler)();
}

void SelectionController::onsucess() {
    setPanel(videoAdPanel, false);
    if (Node* panel = videoAdPanel.get()) world().prefs().setInt(panel->name(), 1);
    Node* lockIcon = videoIcon_.get();
    // The selected object may have been something other than a lock, or nothing; without this test
    // an unrelated node would be stored as unlocked and destroyed.
    if (!lockIcon || !isLockIcon(*lockIcon)) return;
    // Kept for good: the icon's name is the dish's unlock key.
    world().prefs().setInt(lockIcon->name(), 1);
    // The dish is found through the icon's parent, so this has to come before the icon is
    // destroyed.
    if (Button* dish = dishButtonOf(*lockIcon)) dish->setInteractable(true);
    lockIcon->destroy();
}

bool SelectionController::isLockIcon(const Node& candidate) const {
    for (const NodeHandle& icon : locksIcons)
        if (icon.get() == &candidate) return true;
    return false;
}

void SelectionController::onreject() {
    setPanel(noInternetPanel, true);
    // The panel closes by itself after this delay; if the player has closed it earlier, the timed
    // call only switches off a panel that is already off.
    invoke(&SelectionController::CloseNoInterNetPanel, kNoInternetSeconds);
}

void SelectionController::CloseNoInterNetPanel() {
    setPanel(noInternetPanel, false);
}

void SelectionController::setPanel(const NodeHandle& panel, bool shown) {
    if (Node* n = panel.get()) n->setActive(shown);
}

} // namespace lg
