/*
 * Keeps one current target in a list of screen areas and moves it by time (scan), by arrow key
 * (move) or by id (focus). All three go through moveTo, which also restarts the wait that scan
 * measures. setTargets swaps the list but follows the current target by id, as its position may
 * change.
 */
#include "engine/ui/FocusScanner.h"

#include <cmath>
#include <limits>

namespace lg {

namespace {

Vec2 middleOf(const Rect& area) {
    return {(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2};
}

Vec2 unitOf(platform::NavKey direction) {
    switch (direction) {
    case platform::NavKey::Up:
        return {0, 1};
    case platform::NavKey::Down:
        return {0, -1};
    case platform::NavKey::Left:
        return {-1, 0};
    case platform::NavKey::Right:
        return {1, 0};
    case platform::NavKey::Choose:
        break;
    }
    // Zero means no direction; move() then returns false.
    return {0, 0};
}

} // namespace

void FocusScanner::setTargets(std::vector<FocusTarget> targets, double now) {
    const FocusTarget* before = current();
    // Copied out now, because `before` points into the vector replaced below.
    const std::uint64_t id = before ? before->id : 0;
    const bool had = before != nullptr;
    targets_ = std::move(targets);
    for (std::size_t i = 0; had && i < targets_.size(); ++i)
        if (targets_[i].id == id) {
            // since_ is left alone, so refreshing the list does not delay the next scan step.
            index_ = i;
            return;
        }
    index_ = 0;
    since_ = now;
}

const FocusTarget* FocusScanner::current() const {
    return index_ < targets_.size() ? &targets_[index_] : nullptr;
}

void FocusScanner::focus(std::uint64_t id, double now) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].id == id) return moveTo(i, now);
}

void FocusScanner::scan(double now, double paceSeconds) {
    // The size check also keeps the modulo below from dividing by zero.
    if (targets_.size() < 2 || now - since_ < paceSeconds) return;
    moveTo((index_ + 1) % targets_.size(), now);
}

// Nearest by distance along the way, with sideways distance counting double, so the arrow
// keeps to a row or a column where there is one.
bool FocusScanner::move(platform::NavKey direction, double now) {
    const FocusTarget* from = current();
    const Vec2 way = unitOf(direction);
    if (!from || (way.x == 0 && way.y == 0)) return false;
    const Vec2 start = middleOf(from->area);
    float best = std::numeric_limits<float>::max();
    std::size_t bestIndex = index_;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Vec2 d = middleOf(targets_[i].area) - start;
        const float along = d.x * way.x + d.y * way.y;
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        if (i == index_ || along <= 0.01f) continue;
        // Going right, an offset of (3, 1) scores 3 + 2 * 1 = 5 and loses to (4, 0), which scores
        // 4.
        const float score = along + 2 * aside;
        if (score < best) {
            best = score;
            bestIndex = i;
        }
    }
    // Nothing lies that way: focus and its wait stay unchanged.
    if (bestIndex == index_) return false;
    moveTo(bestIndex, now);
    return true;
}

void FocusScanner::moveTo(std::size_t index, double now) {
    index_ = index;
    since_ = now;
}

} // namespace lg
