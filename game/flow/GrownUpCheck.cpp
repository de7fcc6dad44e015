/*
 * Runs one check at a time from request to outcome. request() either runs the action at once,
 * drops it, or keeps it in then_ and opens the panel with fresh numbers and shuffled keys. From
 * there digit(), cancel(), the back key and the timeout in update() finish through end(), which
 * closes the panel, puts the banner back, counts misses and runs the action on a pass. The miss
 * count and the hold live in the world's record, the rest in the component.
 */
#include "game/flow/GrownUpCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Assets.h"
#include "engine/render/Text.h"
#include "game/ads/MobAdsNetwork.h"

#include <algorithm>
#include <cmath>

namespace lg {

namespace {

void setText(const NodeHandle& holder, std::string words) {
    if (Node* n = holder.get())
        if (Text* text = n->get<Text>()) text->setText(std::move(words));
}

} // namespace

void GrownUpCheck::describe(FieldList<GrownUpCheck>& f) {
    f.field("panel", &GrownUpCheck::panel);
    f.field("question", &GrownUpCheck::question);
    f.field("entered", &GrownUpCheck::entered);
    f.field("keys", &GrownUpCheck::keys);
    f.field("trusted", &GrownUpCheck::trusted);
    f.method("digit", &GrownUpCheck::digit);
    f.method("cancel", &GrownUpCheck::cancel);
}

GrownUpCheck* GrownUpCheck::inScene(World& world) {
    Node* holder = world.find(kNodeName);
    return holder ? holder->get<GrownUpCheck>() : nullptr;
}

std::string GrownUpCheck::inWords(const StringTable& strings, const std::array<int, kDigits>& digits) {
    std::string words;
    for (int d : digits)
        words += (words.empty() ? "" : strings.text("check.separator")) +
                 strings.text("number." + std::to_string(d));
    return words;
}

GrownUpCheck::Misses& GrownUpCheck::misses() const {
    return world().record<Misses>();
}

// Asking has an effect: an open check is closed by this call and counts as a miss.
bool GrownUpCheck::backKeyForScene(World& world) {
    if (!world.input().backPressed()) return false;
    GrownUpCheck* check = inScene(world);
    return !(check && check->takeBackKey());
}

// The scene's components and this one's update may ask in either order within a frame.
bool GrownUpCheck::takeBackKey() {
    const std::uint64_t frame = world().frameCount();
    // cancel() has closed the panel by the time a second caller asks, so isOpen() alone would hand
    // the same key press to the scene as well.
    if (backTakenInFrame_ == frame) return true;
    if (!isOpen()) return false;
    backTakenInFrame_ = frame;
    cancel();
    return true;
}

void GrownUpCheck::awake() {
    // Taken once, before any shuffle, so later shuffles deal out the scene's own layout.
    for (const NodeHandle& key : keys)
        if (Node* k = key.get()) places_.push_back(k->localPosition());
}

bool GrownUpCheck::isOpen() const {
    Node* p = panel.get();
    return p && p->activeSelf();
}

bool GrownUpCheck::heldClosed() const {
    return world().time() < misses().heldUntil;
}

void GrownUpCheck::request(std::function<void()> then) {
    Node* trustedPanel = trusted.get();
    if (trustedPanel && trustedPanel->activeInHierarchy()) {
        then();
        return;
    }
    if (isOpen()) return; // the first request is the one being answered
    if (heldClosed()) {
        // Rounded up: 12.3 s left is logged as 13.
        const int seconds = static_cast<int>(std::ceil(misses().heldUntil - world().time()));
        world().log().info("grown-up check held closed for " + std::to_string(seconds) + " s more");
        return;
    }
    then_ = std::move(then);
    open();
}

void GrownUpCheck::open() {
    pickNumbers();
    shuffleKeys();
    answered_ = 0;
    openedAt_ = world().time();
    const StringTable& strings = world().assets().strings();
    setText(question,
            StringTable::format(strings.text("check.question"), {{"numbers", inWords(strings, answer_)}}));
    showEntered();
    hideBannerWhileOpen();
    if (Node* p = panel.get()) p->setActive(true);
    world().log().info("grown-up check");
}

void GrownUpCheck::update() {
    // The back key comes first: it closes the panel, so a timeout due in the same frame does not
    // count a second miss.
    if (world().input().backPressed()) takeBackKey();
    if (isOpen() && world().time() - openedAt_ >= kAnswerSeconds) end(false);
}

void GrownUpCheck::digit(int tapped) {
    if (!isOpen()) return;
    // answered_ stays below kDigits while the panel is open, since the third right key ends the
    // check. With 7, 2, 9 asked, tapping 7 and then 9 fails at the second key.
    if (tapped != answer_.at(answered_)) {
        end(false);
        return;
    }
    ++answered_;
    showEntered();
    if (answered_ == kDigits) end(true);
}

void GrownUpCheck::cancel() {
    if (isOpen()) end(false);
}

void GrownUpCheck::end(bool passed) {
    if (Node* p = panel.get()) p->setActive(false);
    restoreBanner();
    // Moved out before it runs, with the panel already closed, so the action may itself make a new
    // request without its then_ being cleared here.
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    world().log().info(passed ? "grown-up check passed" : "grown-up check failed");
    if (!passed) {
        Misses& kept = misses();
        // The third miss in a row starts the hold and resets the count, so after the 60 s it takes
        // three fresh misses to start another.
        if (++kept.inARow >= kMissesBeforeHold) {
            kept.inARow = 0;
            kept.heldUntil = world().time() + kHoldSeconds;
        }
        return;
    }
    misses().inARow = 0;
    if (then) then();
}

// Three different numbers, never the same three as last time.
void GrownUpCheck::pickNumbers() {
    const std::array<int, kDigits> last = answer_;
    Random& random = world().random();
    // Arrays are equal only with the same digits in the same order, so 2, 7, 9 may follow 7, 2, 9.
    // The initial 0, 0, 0 cannot match, as the three digits drawn differ.
    do {
        for (int i = 0; i < kDigits; ++i) {
            int d;
            do {
                d = random.range(0, 9);
            } while (std::find(answer_.begin(), answer_.begin() + i, d) != answer_.begin() + i);
            answer_[i] = d;
        }
    } while (answer_ == last);
}

void GrownUpCheck::shuffleKeys() {
    std::vector<Vec3> places = places_;
    Random& random = world().random();
    // Works on a copy, from the end: place i is swapped with a random one no later than itself and
    // then left alone. With ten places i runs from 9 down to 1.
    for (int i = static_cast<int>(places.size()) - 1; i > 0; --i)
        std::swap(places[i], places[random.range(0, i)]);
    for (std::size_t i = 0; i < keys.size() && i < places.size(); ++i)
        if (Node* k = keys[i].get()) k->setLocalPosition(places[i]);
}

// "7  2  _" as the keys are tapped, so an adult sees the taps land.
void GrownUpCheck::showEntered() {
    std::string shown;
    for (int i = 0; i < kDigits; ++i) {
        if (i > 0) shown += "  ";
        shown += i < answered_ ? std::to_string(answer_[i]) : "_";
    }
    setText(entered, shown);
}

// A banner on screen would cover the top of the panel. Only one that is there is hidden and
// shown again: the check never starts advertising by itself.
void GrownUpCheck::hideBannerWhileOpen() {
    MobAdsNetwork* ads = MobAdsNetwork::instance(world());
    bannerWasShown_ = ads && ads->hasBannerView() && ads->statusOfBanner == BannerStatus::Show;
    if (bannerWasShown_) ads->HideBanner();
}

void GrownUpCheck::restoreBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(world()); ads && bannerWasShown_) ads->ShowBanner();
    bannerWasShown_ = false;
}

} // namespace lg
