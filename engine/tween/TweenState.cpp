#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace lg {
namespace {

// A mark (the end of the delay or of a loop) counts as reached a micro-second early, so sums
// of 1/60 s frames land on it; and, since durations and delays come in as floats, which round
// by up to 2^-24 of their size, by that share of the mark on top.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kFloatRounding = 1.0 / (1 << 23);

bool reached(double time, double mark) {
    return time >= mark - (kTimeEpsilon + std::abs(mark) * kFloatRounding);
}

// Shorter plays end at once (and keep loop counts of endless tweens in range).
constexpr double kShortestDuration = 1e-6;

} // namespace

TweenState::TweenState(TweenProperty property, NodeHandle target, float durationOrSpeed, double now)
    : property_(std::move(property)), target_(target), durationOrSpeed_(durationOrSpeed), createdAt_(now) {}

void TweenState::setCompletion(Component* owner, std::function<void()> callback) {
    onComplete_ = std::move(callback);
    hasOwner_ = owner != nullptr;
    owner_ = ComponentHandle<>(owner);
}

double TweenState::clock(double now) const {
    return pausedSince_.value_or(now) - createdAt_ - pausedTotal_;
}

TweenState::Step TweenState::advance(double now) {
    Node* node = target_.get();
    if (!node) return Step::Died;
    if (pausedSince_) return Step::Waiting;
    const double time = clock(now);
    if (!playing_) {
        if (!reached(time, delay)) return Step::Waiting;
        beginPlay(*node);
    }
    return applyAt(*node, time);
}

void TweenState::beginPlay(const Node& node) {
    playing_ = true;
    from_ = property_.read(node);
    to_ = property_.aim(from_);
    if (!speedBased) {
        duration_ = durationOrSpeed_;
    } else if (durationOrSpeed_ > 0) {
        duration_ = TweenProperty::distance(from_, to_) / durationOrSpeed_;
    } else {
        duration_ = 0; // no usable speed: straight to the end
    }
    // Also catches a NaN from a broken target or setting.
    if (!(duration_ >= kShortestDuration)) duration_ = 0;
}

TweenState::Step TweenState::applyAt(Node& node, double time) {
    const bool endless = loops < 0;
    if (duration_ <= 0) {
        // Nothing to play through: hold the end (an endless one never completes).
        if (!property_.write(node, valueIn(endless ? 0 : loops - 1, 1))) return Step::Died;
        return endless ? Step::Running : Step::Completed;
    }
    if (!endless && reached(time, delay + loops * duration_)) {
        if (!property_.write(node, valueIn(loops - 1, 1))) return Step::Died;
        return Step::Completed;
    }
    const std::int64_t loop = loopAt(time);
    const double progress =
        std::clamp((time - delay - static_cast<double>(loop) * duration_) / duration_, 0.0, 1.0);
    if (!property_.write(node, valueIn(loop, progress))) return Step::Died;
    return Step::Running;
}

std::int64_t TweenState::loopAt(double time) const {
    const double elapsed = std::max(0.0, time - delay);
    auto loop = static_cast<std::int64_t>(std::floor(elapsed / duration_));
    if (reached(time, delay + static_cast<double>(loop + 1) * duration_)) ++loop;
    return loop;
}

TweenProperty::Values TweenState::valueIn(std::int64_t loop, double progress) const {
    TweenProperty::Values from = from_;
    TweenProperty::Values to = to_;
    if (loopType == LoopType::Incremental) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            const float shift = static_cast<float>(loop) * (to_[i] - from_[i]);
            from[i] += shift;
            to[i] += shift;
        }
    }
    // A yoyo runs its odd loops backwards in time, so the ease mirrors too.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    return property_.at(from, to, evaluateEase(ease, static_cast<float>(progress)));
}

bool TweenState::jumpToEnd(double now) {
    Node* node = target_.get();
    if (!node) return false;
    if (!playing_) beginPlay(*node);
    std::int64_t loop = loops - 1;
    if (loops < 0) loop = duration_ > 0 ? loopAt(clock(now)) : 0;
    return property_.write(*node, valueIn(loop, 1));
}

void TweenState::runCompletion() {
    if (!onComplete_) return;
    std::function<void()> callback = std::exchange(onComplete_, nullptr);
    if (hasOwner_ && !owner_) return;
    callback();
}

bool TweenState::pause(double now) {
    if (pausedSince_ || !live()) return false;
    pausedSince_ = now;
    return true;
}

bool TweenState::resume(double now) {
    if (!pausedSince_ || !live()) return false;
    pausedTotal_ += now - *pausedSince_;
    pausedSince_.reset();
    return true;
}

} // namespace lg
