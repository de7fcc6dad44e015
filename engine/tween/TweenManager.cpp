/*
 * Holds the tweens in two lists sorted by id and drives them once per advance. New ones gather in
 * added_; an advance moves them into tweens_, steps each in order, and deletes the finished ones
 * at the end. Because nothing is erased before that point, callbacks may kill or create tweens
 * while the loop runs. Lookups and per-node calls search both lists, so a tween can be configured,
 * paused or killed before its first step.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/World.h"
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <iterator>

namespace lg {
namespace {

// Binary search, so the list must stay in ascending id order. With ids 3, 5 and 9, a search for 6
// stops at 9 and returns null.
TweenState* findIn(const std::vector<std::unique_ptr<TweenState>>& list, TweenId id) {
    auto it =
        std::lower_bound(list.begin(), list.end(), id,
                         [](const std::unique_ptr<TweenState>& t, TweenId wanted) { return t->id < wanted; });
    if (it == list.end() || (*it)->id != id) return nullptr;
    return it->get();
}

} // namespace

TweenManager::TweenManager(World& world) : world_(world) {}

// Defined here because the header only declares TweenState, and deleting through unique_ptr needs
// the full type.
TweenManager::~TweenManager() = default;

void TweenManager::advance() {
    // Ids in added_ are higher than those in tweens_, so appending keeps the order findIn needs.
    tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()),
                   std::make_move_iterator(added_.end()));
    // The moved-from pointers are null and must go before any lookup walks this list.
    added_.clear();
    const double now = world_.time();
    // Callbacks may add tweens (to added_) or finish others, but never reshape tweens_.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenState& tween = *tweens_[i];
        // A callback earlier in this pass may have finished it.
        if (tween.finished()) continue;
        switch (tween.advance(now)) {
        case TweenState::Step::Waiting:
        case TweenState::Step::Running:
            break;
        case TweenState::Step::Completed:
            // Finish before the callback, so that code run by it finds this tween already dead and
            // cannot complete it a second time.
            tween.finish();
            tween.runCompletion();
            break;
        case TweenState::Step::Died:
            // No completion here: the tween stopped without reaching its end.
            tween.finish();
            break;
        }
    }
    std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& t) { return t->finished(); });
}

std::size_t TweenManager::activeCount() const {
    auto live = [](const std::unique_ptr<TweenState>& t) { return t->live(); };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

TweenState* TweenManager::state(TweenId id) {
    TweenState* found = findIn(tweens_, id);
    if (!found) found = findIn(added_, id);
    // A finished state can stay in the list until the advance ends; hiding it makes a kill take
    // effect at once.
    if (!found || found->finished()) return nullptr;
    return found;
}

// Ids start at 1 and are not reused, so the 0 of an empty handle matches no tween.
Tween TweenManager::add(std::unique_ptr<TweenState> state) {
    state->id = nextId_++;
    const TweenId id = state->id;
    added_.push_back(std::move(state));
    return Tween(this, id);
}

void TweenManager::finish(TweenState& tween, bool complete) {
    if (!complete) {
        tween.finish();
        return;
    }
    // The callback runs only if the end could be reached, and, as in advance(), after the tween is
    // marked finished.
    const bool reachedEnd = tween.jumpToEnd(world_.time());
    tween.finish();
    if (reachedEnd) tween.runCompletion();
}

void TweenManager::kill(TweenId id, bool complete) {
    if (TweenState* tween = state(id)) finish(*tween, complete);
}

// Calls fn on the node's live tweens and counts those for which it returns true. The raw pointers
// stay valid if added_ grows meanwhile, because the vector moves its unique_ptrs and not the
// states.
template <class Fn> int TweenManager::forEachLiveOn(const Node& node, Fn&& fn) const {
    // Picked first: completions run by fn may add tweens to the same node, which stay.
    std::vector<TweenState*> picked;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& tween : *list)
            if (tween->live() && tween->target().id() == node.id()) picked.push_back(tween.get());
    int affected = 0;
    for (TweenState* tween : picked)
        if (tween->live() && fn(*tween)) ++affected;
    return affected;
}

int TweenManager::killTarget(const Node& node, bool complete) {
    return forEachLiveOn(node, [&](TweenState& t) {
        finish(t, complete);
        return true;
    });
}

int TweenManager::pauseTarget(const Node& node) {
    const double now = world_.time();
    return forEachLiveOn(node, [now](TweenState& t) { return t.pause(now); });
}

int TweenManager::playTarget(const Node& node) {
    const double now = world_.time();
    return forEachLiveOn(node, [now](TweenState& t) { return t.resume(now); });
}

int TweenManager::countTarget(const Node& node) const {
    return forEachLiveOn(node, [](const TweenState&) { return true; });
}

} // namespace lg
