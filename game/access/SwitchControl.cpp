#include "game/access/SwitchControl.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Way.h"
#include "engine/core/World.h"
#include "engine/input/HitTest.h"
#include "engine/input/Input.h"
#include "game/access/SwitchTargets.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/CheeseDrag.h"
#include "game/options/AccessOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lg {

namespace {

using platform::NavKey;

constexpr float kTapSeconds = 0.2f;
constexpr float kSwipeSeconds = 0.5f;
// A carried item travels at a child's pace: long ways a little faster.
constexpr float kCarryUnitsPerSecond = 6;
constexpr float kShortestCarry = 0.7f;
constexpr float kLongestCarry = 1.6f;
// The to-and-fro of rubbing a piece, and the grating along the crusher's rail.
constexpr Vec2 kRubSwing{0.3f, 0.12f};
constexpr float kRubHertz = 2.5f;
constexpr Vec2 kGrateSwing{0, 0.45f};
constexpr float kGrateHertz = 2;
constexpr float kLongestWork = 60;

const char* kindText(const SwitchTarget& target, bool carriedNow) {
    switch (target.kind) {
    case SwitchTarget::Kind::Press:
        return "press";
    case SwitchTarget::Kind::Swipe:
        return "swipe";
    case SwitchTarget::Kind::Carry:
        return carriedNow ? "put back" : "take";
    case SwitchTarget::Kind::Drop:
        return "drop";
    case SwitchTarget::Kind::Rub:
        return "rub";
    }
    return "";
}

// While the screen is the switch, the grown-ups' way in stays with the finger: the settings
// gear, and what a press on it opened (the settings panel and its dim, the grown-ups' panel,
// its play settings, the check), so a grown-up can always reach the play settings. The same
// panels reached by the switch stay the switch's: a child is never left with a finger's panel.
constexpr std::string_view kGear = "settingsGear";
constexpr std::array<std::string_view, 4> kGrownUpsWay{"Settings", "GrownUps", "PlaySettings",
                                                       "GrownUpCheck"};
constexpr std::array<std::string_view, 4> kGrownUpsPanels{"settingsPanel", "grownUpsPanel",
                                                          "playSettingsPanel", "grownUpCheckPanel"};

bool onTheGrownUpsWay(const Node* node) {
    while (node && node->parent())
        node = node->parent();
    return node && std::find(kGrownUpsWay.begin(), kGrownUpsWay.end(), node->name()) != kGrownUpsWay.end();
}

bool aGrownUpsPanelIsOpen(const World& world) {
    return std::any_of(kGrownUpsPanels.begin(), kGrownUpsPanels.end(),
                       [&](std::string_view name) { return world.find(name) != nullptr; });
}

bool isItem(const SwitchTarget& target) {
    return target.kind == SwitchTarget::Kind::Carry || target.kind == SwitchTarget::Kind::Rub;
}

} // namespace

void SwitchControl::describe(FieldList<SwitchControl>& f) {
    f.field("switchForced", &SwitchControl::switchForced);
}

bool SwitchControl::switchPlay() const {
    return switchForced || AccessOptions::current(world()).switchPlay;
}

double SwitchControl::paceSeconds() const {
    return AccessOptions::current(world()).switchPaceMs / 1000.0;
}

const SwitchTarget* SwitchControl::highlighted() const {
    // Until the targets are gathered again after a move, what was there may have gone.
    if (acting() || fingerOwned_ || !(switchPlay() || keysInUse_)) return nullptr;
    const FocusTarget* focused = scanner_.current();
    if (!focused) return nullptr;
    for (const SwitchTarget& target : targets_)
        if (target.id() == focused->id) return &target;
    return nullptr;
}

void SwitchControl::awake() {
    ring_ = &node().addComponent<FocusRing>();
    carriedRing_ = &node().addComponent<FocusRing>();
    carriedRing_.get()->setFaint(true);
}

void SwitchControl::onDestroy() {
    world().input().setPressAsChoose(nullptr);
}

void SwitchControl::update() {
    keepTheScreenAsSwitch();
    if (acting()) {
        keepWorking();
        finger_.advance(world());
        if (!acting()) finishActing();
    } else {
        if (fingerOwned_) {
            finger_.release(world());
            fingerOwned_ = false;
        }
        gatherTargets();
        readKeys();
        if (switchPlay() && !acting()) scanner_.scan(world().time(), paceSeconds());
    }
    showRing();
    sayWhereTheHighlightIs();
}

bool SwitchControl::screenIsSwitch() const {
    return switchPlay() && AccessOptions::current(world()).switchByScreen;
}

void SwitchControl::keepTheScreenAsSwitch() {
    Input& input = world().input();
    // Once the finger's gesture is over and nothing it opened is open any more.
    if (fingerOnTheGrownUpsWay_ && !input.pointerHeld() && !input.pointerWentUp() &&
        !aGrownUpsPanelIsOpen(world()))
        fingerOnTheGrownUpsWay_ = false;
    const bool wanted = screenIsSwitch();
    if (wanted == input.pressAsChoose()) return;
    input.setPressAsChoose(wanted ? Input::PressFilter([this](Vec2 at) { return pressIsTheSwitch(at); })
                                  : nullptr);
}

bool SwitchControl::pressIsTheSwitch(Vec2 at) {
    const Node* top = HitTest::topmostAt(world(), at).node;
    if (top && top->name() == kGear) {
        fingerOnTheGrownUpsWay_ = true;
        return false;
    }
    return !(fingerOnTheGrownUpsWay_ && onTheGrownUpsWay(top));
}

void SwitchControl::sayWhereTheHighlightIs() {
    const SwitchTarget* target = highlighted();
    if (!target) {
        // Shown again on the same target after a move, it is said again.
        if (!acting() && !fingerOwned_) saidTarget_ = 0;
        return;
    }
    if (target->id() == saidTarget_) return;
    saidTarget_ = target->id();
    const Node* node = target->node.get();
    world().log().info("switch: the highlight is on \"" + (node ? node->name() : std::string()) + "\" (" +
                       kindText(*target, carried_.has_value()) + ")");
}

void SwitchControl::gatherTargets() {
    if (carried_ && !carried_->node) carried_.reset();
    std::vector<SwitchTarget> targets = switchtargets::targetsNow(world(), carried_ ? &*carried_ : nullptr);
    // The item carried went somewhere else (a scene change, a stage that ended).
    if (carried_ && std::none_of(targets.begin(), targets.end(),
                                 [](const SwitchTarget& t) { return t.kind == SwitchTarget::Kind::Drop; }))
        carried_.reset();
    dropMovingItems(targets);
    std::vector<FocusTarget> focus;
    for (const SwitchTarget& target : targets)
        focus.push_back({target.id(), target.area});
    targets_ = std::move(targets);
    scanner_.setTargets(std::move(focus), world().time());
    if (focusNext_) scanner_.focus(*focusNext_, world().time());
    focusNext_.reset();
}

void SwitchControl::dropMovingItems(std::vector<SwitchTarget>& targets) {
    std::map<std::uint64_t, Vec2> places;
    std::erase_if(targets, [&](const SwitchTarget& target) {
        if (!isItem(target)) return false;
        const Vec2 at = target.node->position().xy();
        places[target.id()] = at;
        auto before = lastPlaces_.find(target.id());
        return before == lastPlaces_.end() || before->second.x != at.x || before->second.y != at.y;
    });
    lastPlaces_ = std::move(places);
}

void SwitchControl::readKeys() {
    Input& input = world().input();
    // A finger or the mouse on the screen: the highlight makes way, unless the child plays by switch.
    if (input.pointerWentDown() && !input.scripted()) keysInUse_ = false;
    // The back key puts down what was taken.
    if (input.backPressed() && carried_) {
        focusNext_ = carried_->id();
        carried_.reset();
    }
    if (!input.anyKeyPressed()) return;
    const bool wasShown = switchPlay() || keysInUse_;
    keysInUse_ = true;
    // The first key only shows where the highlight is.
    if (!wasShown) return;
    for (NavKey direction : {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right})
        if (input.keyPressed(direction)) scanner_.move(direction, world().time());
    if (input.keyPressed(NavKey::Choose))
        if (const SwitchTarget* target = highlighted()) choose(*target);
}

void SwitchControl::choose(const SwitchTarget& target) {
    using Kind = SwitchTarget::Kind;
    switch (target.kind) {
    case Kind::Press:
        finger_.longPress(target.press, kTapSeconds);
        break;
    case Kind::Swipe:
        finger_.drag(target.way.front(), target.way.back(), kSwipeSeconds);
        break;
    case Kind::Carry:
        // Chosen again while carried, the item is put back; else its target comes next.
        if (carried_ && carried_->id() == target.id()) {
            carried_.reset();
        } else {
            carried_ = target;
            focusNext_ = target.id() | 1;
        }
        return;
    case Kind::Drop:
        finger_.follow(target.way, std::clamp(wayLength(target.way) / kCarryUnitsPerSecond, kShortestCarry,
                                              kLongestCarry));
        carried_.reset();
        break;
    case Kind::Rub:
        work(target);
        break;
    }
    acting_ = target;
    fingerOwned_ = true;
}

void SwitchControl::work(const SwitchTarget& target) {
    workUntil_ = world().time() + kWorkSecondsPerPress;
    const NodeHandle item = target.node;
    auto done = [this, item] {
        return !stillWorking(item) ||
               (!world().input().keyHeld(NavKey::Choose) && world().time() >= workUntil_);
    };
    if (target.way.empty()) {
        finger_.rub(target.press, kRubSwing, kRubHertz, kLongestWork, done);
        return;
    }
    // Grating: about the middle of the crusher's rail.
    const float middle = (CheeseDrag::kMinY + CheeseDrag::kMaxY) / 2;
    finger_.scrub(target.press, {target.press.x, middle}, kGrateSwing, kGrateHertz, kLongestWork, done);
}

bool SwitchControl::stillWorking(const NodeHandle& item) const {
    const Node* node = item.get();
    return node && (node->get<BBQDrag>() || node->get<CheeseDrag>());
}

// Each press while rubbing, and holding the switch, keeps the work going.
void SwitchControl::keepWorking() {
    if (!acting_ || acting_->kind != SwitchTarget::Kind::Rub) return;
    const Input& input = world().input();
    if (input.keyPressed(NavKey::Choose) || input.keyHeld(NavKey::Choose))
        workUntil_ = std::max(workUntil_, world().time() + kWorkSecondsPerPress);
}

// The item just worked on stays where the finger left it: it is no item sliding in, and the
// highlight stays on it.
void SwitchControl::finishActing() {
    if (acting_ && isItem(*acting_) && acting_->node)
        lastPlaces_[acting_->id()] = acting_->node->position().xy();
    acting_.reset();
}

void SwitchControl::showRing() {
    // The item taken keeps a faint ring while its target is chosen.
    if (FocusRing* carried = carriedRing_.get()) {
        const Node* item = carried_ ? carried_->node.get() : nullptr;
        if (item && !acting())
            carried->show(switchtargets::areaOf(*item));
        else
            carried->hide();
    }
    FocusRing* ring = ring_.get();
    if (!ring) return;
    const SwitchTarget* shown = acting_ ? &*acting_ : highlighted();
    if (!shown || !(switchPlay() || keysInUse_)) return ring->hide();
    // An item at work is ringed where it is now.
    if (acting_ && acting_->kind == SwitchTarget::Kind::Rub && acting_->node)
        return ring->show(switchtargets::areaOf(*acting_->node.get()));
    ring->show(shown->area);
}

} // namespace lg
