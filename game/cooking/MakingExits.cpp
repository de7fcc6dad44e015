// The next and home buttons of the station.
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/cooking/Making.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"

namespace lg {

namespace {

// The unlock key that finishing a lockable dish stores; nullptr for the others.
const char* unlockKey(int dish) {
    switch (dish) {
    case 4:
        return "adShownOne";
    case 5:
        return "adShownTwo";
    case 6:
        return "adShownthree";
    default:
        return nullptr;
    }
}

} // namespace

void Making::nextButtonDown() {
    Node* plate = slot(kOnionPlate);
    if (!plate) return;
    // The decoration scene takes the plate over by its name.
    plate->setParent(nullptr, true);
    plate->markSurvivesSceneLoad();
}

void Making::nextButtonUp() {
    if (const char* key = unlockKey(round().SelectionButton)) world().prefs().setInt(key, 1);
    LoadingScene::handOff(world(), "Decor");
}

void Making::homeBtn() {
    LoadingScene::handOff(world(), "MainMenu");
}

} // namespace lg
