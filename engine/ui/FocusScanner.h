#pragma once

#include "engine/core/Math.h"
#include "platform/Platform.h"

#include <cstdint>
#include <vector>

namespace lg {

// Something the highlight can go to: an id its owner knows it by, and where it is (world
// units).
struct FocusTarget {
    std::uint64_t id = 0;
    Rect area{};
};

// Which of the things that can be done now the highlight is on. Scanning, it steps on to the
// next by itself every `pace` seconds (one-switch play); the arrows move it to the nearest one
// that way (keys and gamepads). The owner gives the targets every frame, in scanning order.
class FocusScanner {
  public:
    // The highlight stays on its target while that is among them; else it goes to the first
    // one and the time on it starts again.
    void setTargets(std::vector<FocusTarget> targets, double now);
    const std::vector<FocusTarget>& targets() const { return targets_; }
    // The target the highlight is on; nullptr when there is none.
    const FocusTarget* current() const;
    // Onto the target with this id, when it is there.
    void focus(std::uint64_t id, double now);
    // On to the next in order once the highlight has been on one for `paceSeconds`.
    void scan(double now, double paceSeconds);
    // To the nearest target whose middle lies that way; false when there is none.
    bool move(platform::NavKey direction, double now);
    // When the highlight came to the target it is on.
    double since() const { return since_; }

  private:
    void moveTo(std::size_t index, double now);

    std::vector<FocusTarget> targets_;
    std::size_t index_ = 0;
    double since_ = 0;
};

} // namespace lg
