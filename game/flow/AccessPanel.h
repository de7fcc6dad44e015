#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "game/options/AccessOptions.h"

#include <vector>

namespace lg {

// The grown-ups' page of play settings, opened from the grown-ups' panel (so behind the
// grown-up check): switch play, its pace and the whole screen as the switch, bigger touch
// areas, a forgiving drag, a calm screen, and the music and effects volumes. Each choice is
// stored at once and the volumes are heard at once; the rest is read where it is used.
class AccessPanel : public Component {
  public:
    static constexpr const char* kTypeName = "AccessPanel";
    static void describe(FieldList<AccessPanel>& f);

    // The on/off choices, in the order of `onButtons` and `offButtons`.
    enum Choice { SwitchPlay, SwitchByScreen, BigTargets, ForgivingDrag, CalmScreen, kChoices };
    // The stepped levels, in the order of `levels`.
    enum Level { SwitchPace, MusicVolume, EffectsVolume, kLevels };
    static constexpr int kPaceStepMs = 500;
    static constexpr int kVolumeStep = 10;

    NodeHandle panel; // inactive while closed
    std::vector<NodeHandle> onButtons;
    std::vector<NodeHandle> offButtons; // the one not chosen of each pair is drawn faded
    std::vector<NodeHandle> levels;     // Texts: "2 s", "80 %"

    // --- button handlers ------------------------------------------------------------------
    void Open();
    void Close();
    void TurnOn(int choice);
    void TurnOff(int choice);
    void StepDown(int level);
    void StepUp(int level);

    bool isOpen() const;
    const AccessOptions& options() const { return options_; }

  private:
    void show();
    void choose(int choice, bool on);
    void step(int level, int steps);
    void change(const AccessOptions& wanted);
    void showOptions();

    AccessOptions options_;
};

} // namespace lg
