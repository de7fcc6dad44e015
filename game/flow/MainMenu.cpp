#include "game/flow/MainMenu.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/settingPanel.h"
#include "game/outside/WayOut.h"

namespace lg {

void MainMenu::describe(FieldList<MainMenu>& f) {
    f.field("privacyBtnCheck", &MainMenu::privacyBtnCheck);
    f.field("exitPopUp", &MainMenu::exitPopUp);
    f.method("play", &MainMenu::play);
    f.method("rate", &MainMenu::rate);
    f.method("weblink", &MainMenu::weblink);
    f.method("privacyBtn", &MainMenu::privacyBtn);
    f.method("okBtn", &MainMenu::okBtn);
    f.method("fridgeBtn", &MainMenu::fridgeBtn);
}

void MainMenu::startAdvertising(World& world) {
    MobAdsNetwork* ads = MobAdsNetwork::instance(world);
    if (!ads) return;
    if (!ads->initialized) ads->InitializeAds();
    ads->ShowBanner();
}

bool MainMenu::isShown(const NodeHandle& panel) {
    Node* n = panel.get();
    return n && n->activeInHierarchy();
}

void MainMenu::awake() {
    links_ = PageLinks::read(world());
}

void MainMenu::start() {
    Prefs& prefs = world().prefs();
    // A parent's stored answer stands; only a first launch assumes consent.
    if (!prefs.hasKey(kConsentKey)) prefs.setInt(kConsentKey, 1);
    if (prefs.getInt(kPrivacyKey) == 1) {
        showPrivacyPanel(false);
        startAdvertising(world());
    } else {
        showPrivacyPanel(true);
    }
    world().input().setMultiTouch(false);
    GameManager& game = GameManager::Instance(world());
    game.SelectionButton = 0;
    game.matchStickCheck = game.checkGrillPieces = game.grillCheese = false;
    settingPanel::applyStoredSound(world());
}

void MainMenu::play() {
    if (panelOpen()) return;
    GameManager::Instance(world()).PreviousScene = "MainMenu";
    LoadingScene::handOff(world(), "Selection");
}

void MainMenu::rate() {
    if (panelOpen()) return;
    open(links_.storePage);
}

// Also from inside the privacy panel: the full notice is on the web page.
void MainMenu::weblink() {
    open(links_.webPage);
}

void MainMenu::privacyBtn() {
    showPrivacyPanel(true);
}

void MainMenu::okBtn() {
    showPrivacyPanel(false);
    world().prefs().setInt(kPrivacyKey, 1);
    startAdvertising(world());
}

// Straight there, like play but without the loading screen: the fridge has no ads.
void MainMenu::fridgeBtn() {
    if (panelOpen()) return;
    world().loadScene("Fridge");
}

void MainMenu::showPrivacyPanel(bool shown) {
    if (Node* panel = privacyBtnCheck.get()) panel->setActive(shown);
}

// Through the grown-up check. An address the settings did not give (its error was logged at
// wake-up) opens nothing.
void MainMenu::open(const std::string& address) {
    if (!address.empty()) WayOut::open(world(), address);
}

} // namespace lg
