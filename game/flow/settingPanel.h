#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <optional>

namespace lg {

struct Sprite;
class World;

// The settings panel behind the gear button: a sound toggle remembered across launches and
// a home button. While it is open two blockers keep presses from the scene below and the
// selection carousel stands still.
class settingPanel : public Component {
  public:
    static constexpr const char* kTypeName = "settingPanel";
    static void describe(FieldList<settingPanel>& f);

    // 1: sound on, 0: off. Absent until the toggle is first pressed.
    static constexpr const char* kSoundKey = "GameSound";
    // The stored sound setting, if the toggle was ever pressed.
    static std::optional<bool> storedSound(const World& world);
    // Applies the stored setting to the listener volume; without one the volume stays.
    static void applyStoredSound(World& world);

    NodeHandle settings;
    NodeHandle boxColliderBlock;
    NodeHandle canvasBlocker;
    const Sprite* musicOn = nullptr;
    const Sprite* musicOff = nullptr;
    // The sound toggle's image (a node with a sprite renderer).
    NodeHandle soundBtn;

    void start() override;

    // --- button handlers ------------------------------------------------------------------
    void settingBtn();
    void MusicBtnClicked();
    void homeBtn();

    bool isOpen() const { return !settingsCheck_; }

  private:
    void showPanel(bool open);
    void showToggle(bool soundOn);
    bool toggleShowsOn() const;

    bool settingsCheck_ = true; // closed: the next gear press opens it
};

} // namespace lg
