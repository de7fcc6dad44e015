#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentHandle.h"
#include "engine/core/Fields.h"
#include "engine/input/Finger.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScanner.h"
#include "game/access/SwitchTarget.h"

#include <map>
#include <optional>
#include <vector>

namespace lg {

// Play by keys, a gamepad or one switch. A highlight rings one of the things that can be done
// now (switchtargets::targetsNow); the arrows move it, Choose (Space, Enter, A, the switch)
// does it with a finger of its own through the game's real input: a tap on a button, a swipe
// of the carousel, and at the station the item of the stage, then its target, to which the
// item is carried along the hint's way. A piece to rub or cheese to grate is worked while the
// switch is held, and a little more for each press.
//
// In switch play (AccessOptions: chosen in the grown-ups' panel, or --switch) the highlight
// steps on by itself at the pace the grown-up set, and where the grown-up chose it, a press
// anywhere on the screen is the switch (the settings gear, and the panels a press on it
// opened, still take the finger). Without it the highlight shows once a key is pressed and
// goes when a finger or the mouse presses. Lives on a node that survives scene loads; the app adds it.
class SwitchControl : public Component {
  public:
    static constexpr const char* kTypeName = "SwitchControl";
    static void describe(FieldList<SwitchControl>& f);

    // How long one press keeps rubbing or grating after the switch is let go.
    static constexpr double kWorkSecondsPerPress = 0.25;

    // Switch play for this run whatever the preference says (--switch).
    bool switchForced = false;

    bool switchPlay() const;
    double paceSeconds() const;
    // In switch play, a press on the screen stands for the switch.
    bool screenIsSwitch() const;
    // The target the highlight is on while it is shown and nothing is under way; else nullptr.
    const SwitchTarget* highlighted() const;
    // A chosen move (a tap, a carry, a rub) is under way.
    bool acting() const { return finger_.busy(); }
    // The item taken and waiting for its target to be chosen.
    const std::optional<SwitchTarget>& carried() const { return carried_; }
    const FocusScanner& scanner() const { return scanner_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void keepTheScreenAsSwitch();
    // Asked of each real press while the screen is the switch.
    bool pressIsTheSwitch(Vec2 at);
    void gatherTargets();
    // Items that are still on their way in are not offered until they have settled.
    void dropMovingItems(std::vector<SwitchTarget>& targets);
    void readKeys();
    void choose(const SwitchTarget& target);
    void work(const SwitchTarget& target);
    bool stillWorking(const NodeHandle& item) const;
    void keepWorking();
    void finishActing();
    void showRing();
    // Says where the highlight went, once per target (the browser test steers by it).
    void sayWhereTheHighlightIs();

    FocusScanner scanner_;
    std::vector<SwitchTarget> targets_;
    Finger finger_;
    bool fingerOwned_ = false;
    ComponentHandle<FocusRing> ring_;
    ComponentHandle<FocusRing> carriedRing_;
    std::optional<SwitchTarget> carried_;
    std::optional<SwitchTarget> acting_;
    std::optional<std::uint64_t> focusNext_;
    std::map<std::uint64_t, Vec2> lastPlaces_;
    std::uint64_t saidTarget_ = 0;
    bool keysInUse_ = false;
    bool fingerOnTheGrownUpsWay_ = false;
    double workUntil_ = 0;
};

} // namespace lg
