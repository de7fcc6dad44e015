#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperty.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace lg {

// One tween: its settings (filled through Tween before it first advances), its own clock
// and the values it captured when it began to play.
//
// Its clock counts world time since it was made, less the time spent paused. Once that
// reaches the delay, the tween reads its start value and plays; loop k covers the elapsed
// play time [k * duration, (k + 1) * duration). Each mark is measured from the tween's start
// (never summed frame by frame) and counts as reached within a micro-second, so a tween
// finishes in the frame whose time reaches its end and never drifts.
class TweenState {
  public:
    enum class Step { Waiting, Running, Completed, Died };

    TweenState(TweenProperty property, NodeHandle target, float durationOrSpeed, double now);

    // Applies the tween at world time `now`. Completed: the final value has just been
    // written. Died: the target node, or what the tween acts on, has gone.
    Step advance(double now);
    // Writes the end of the last loop (of the current loop when endless). False when the
    // target has gone.
    bool jumpToEnd(double now);
    // Runs the completion callback, once, unless its owner component has gone.
    void runCompletion();

    bool pause(double now);
    bool resume(double now);
    void finish() { finished_ = true; }
    bool finished() const { return finished_; }
    // Not finished and its target still there.
    bool live() const { return !finished_ && target_.get() != nullptr; }
    const NodeHandle& target() const { return target_; }

    // --- settings ----------------------------------------------------------------------
    TweenId id = 0;
    Ease ease = kDefaultEase;
    double delay = 0;
    int loops = 1; // total plays; -1: endless
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    void setCompletion(Component* owner, std::function<void()> callback);

  private:
    double clock(double now) const;
    void beginPlay(const Node& node);
    // `time` is the tween's own clock (delay included).
    Step applyAt(Node& node, double time);
    std::int64_t loopAt(double time) const;
    TweenProperty::Values valueIn(std::int64_t loop, double progress) const;

    TweenProperty property_;
    NodeHandle target_;
    double durationOrSpeed_;
    std::function<void()> onComplete_;
    ComponentHandle<> owner_;
    bool hasOwner_ = false;

    double createdAt_;
    double pausedTotal_ = 0;
    std::optional<double> pausedSince_;
    bool playing_ = false;
    bool finished_ = false;
    double duration_ = 0;
    TweenProperty::Values from_{};
    TweenProperty::Values to_{};
};

} // namespace lg
