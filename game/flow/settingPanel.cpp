/*
 * Runs the settings panel and its sound switch. One flag, settingsCheck_, holds which way the next
 * gear press goes, and showPanel moves it together with the three panel nodes and the carousel's
 * selectionUpdateCheck. The sound state lives in the stored preference, which start reads back,
 * and in the toggle's sprite, which MusicBtnClicked reads to pick the new state before it updates
 * sprite, volume and preference.
 */
#include "game/flow/settingPanel.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/SelectionScene.h"

namespace lg {

void settingPanel::describe(FieldList<settingPanel>& f) {
    f.field("settings", &settingPanel::settings);
    f.field("boxColliderBlock", &settingPanel::boxColliderBlock);
    f.field("canvasBlocker", &settingPanel::canvasBlocker);
    f.field("musicOn", &settingPanel::musicOn);
    f.field("musicOff", &settingPanel::musicOff);
    f.field("soundBtn", &settingPanel::soundBtn);
    f.method("settingBtn", &settingPanel::settingBtn);
    f.method("MusicBtnClicked", &settingPanel::MusicBtnClicked);
    f.method("homeBtn", &settingPanel::homeBtn);
}

std::optional<bool> settingPanel::storedSound(const World& world) {
    // The key test keeps "never pressed" apart from a stored 0. A stored value other than 1 also
    // reads as off.
    if (!world.prefs().hasKey(kSoundKey)) return std::nullopt;
    return world.prefs().getInt(kSoundKey) == 1;
}

void settingPanel::applyStoredSound(World& world) {
    if (std::optional<bool> on = storedSound(world)) world.audio().setListenerVolume(*on ? 1.0f : 0.0f);
}

void settingPanel::start() {
    settingsCheck_ = true;
    std::optional<bool> on = storedSound(world());
    if (!on) return; // never pressed: the toggle keeps its scene image, the volume its default
    showToggle(*on);
    applyStoredSound(world());
}

void settingPanel::settingBtn() {
    // The flag is true while the panel is closed, so passing it on opens a closed panel and closes
    // an open one; showPanel then flips it.
    showPanel(settingsCheck_);
}

void settingPanel::showPanel(bool open) {
    for (const NodeHandle& part : {settings, boxColliderBlock, canvasBlocker})
        if (Node* n = part.get()) n->setActive(open);
    settingsCheck_ = !open;
    GameManager::Instance(world()).selectionUpdateCheck = !open;
}

// The image on the toggle decides which way it switches.
void settingPanel::MusicBtnClicked() {
    bool turnOn = !toggleShowsOn();
    showToggle(turnOn);
    world().audio().setListenerVolume(turnOn ? 1.0f : 0.0f);
    world().prefs().setInt(kSoundKey, turnOn ? 1 : 0);
}

void settingPanel::homeBtn() {
    LoadingScene::handOff(world(), "MainMenu");
}

void settingPanel::showToggle(bool soundOn) {
    Node* toggle = soundBtn.get();
    if (SpriteRenderer* image = toggle ? toggle->get<SpriteRenderer>() : nullptr)
        image->setSprite(soundOn ? musicOn : musicOff);
}

bool settingPanel::toggleShowsOn() const {
    Node* toggle = soundBtn.get();
    SpriteRenderer* image = toggle ? toggle->get<SpriteRenderer>() : nullptr;
    // Without a toggle node or renderer this reads as off, so a press then turns the sound on.
    return image && image->sprite() == musicOn;
}

} // namespace lg
