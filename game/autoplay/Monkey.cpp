/*
 * Plays random gestures on the running game, and keeps count of them, of the time spent in each
 * scene and of the unexpected errors logged meanwhile. Each update books the elapsed time, notices
 * a scene change, checks whether anything can still be pressed, then plans a gesture if the finger
 * is idle and advances it. Errors arrive separately, through a log sink that lives from awake to
 * onDestroy. Once stuck_ holds a message, update does nothing more; summary puts the counts into
 * one line.
 */
#include "game/autoplay/Monkey.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/HitTest.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lg {

namespace {

constexpr std::size_t kErrorsKept = 5;
constexpr float kTwoPi = 6.2831853f;

// The error lines the game writes in a child's ordinary play: ads that do not fill or whose
// network does not start, and the selection naming a dish that is still locked.
bool expectedError(const std::string& text) {
    static const std::array<const char*, 3> lockedDishes{"adShownOne", "adShownTwo", "adShownthree"};
    // These lines must match as a whole, while the ad errors below are known by a part, since the
    // rest of their text varies.
    if (std::find(lockedDishes.begin(), lockedDishes.end(), text) != lockedDishes.end()) return true;
    return text.find("failed to load an ad with error") != std::string::npos ||
           text.ends_with("; no ads will fill");
}

// A press there would end the run, which a soak must not.
bool leavesTheGame(const Node* node) {
    return node && node->name() == "exitYes";
}

// A pressable button is enough, and so is any enabled box collider, even beside a button that
// cannot be pressed now.
bool takesPresses(Node& node) {
    if (!HitTest::isLiveAndActive(node)) return false;
    if (const Button* button = node.get<Button>(); button && button->pressable()) return true;
    for (Component* component : node.components())
        if (auto* collider = dynamic_cast<BoxCollider*>(component); collider && collider->enabled())
            return true;
    return false;
}

const char* gestureName(int gesture) {
    // The order must follow that of Gesture, because summary passes the enum's number as the
    // index.
    static const std::array<const char*, 7> names{"taps",   "drags",        "bursts", "holds",
                                                  "scrubs", "back presses", "rests"};
    return names[static_cast<std::size_t>(gesture)];
}

} // namespace

void Monkey::awake() {
    logSink_ = world().log().addSink([this](const LogLine& line) { noteLine(line); });
    lastPressableAt_ = world().time();
}

void Monkey::start() {
    // Every choice of gesture, point and length draws from random_, so the seed fixes the sequence
    // of draws; what they hit still depends on the scene.
    random_.seed(seed);
}

void Monkey::onDestroy() {
    // The sink captured this, so leaving it in place would let a later log line call into a
    // destroyed component.
    world().log().removeSink(logSink_);
}

// Lines starting with "monkey: " are skipped because the stuck message of watchForStuck is itself
// logged as an error and comes back through this sink.
void Monkey::noteLine(const LogLine& line) {
    if (line.level != LogLevel::Error || expectedError(line.text) || line.text.starts_with("monkey: "))
        return;
    ++unexpectedErrorCount_;
    // Only the first texts are kept, but the count goes on: eight unexpected errors give a count
    // of 8 and 5 texts.
    if (unexpectedErrors_.size() < kErrorsKept) unexpectedErrors_.push_back(line.text);
}

void Monkey::update() {
    if (!stuck_.empty()) return;
    // Stands before the scene change below, so the time since the last update goes to the scene in
    // which it began. scene_ is empty on the first update, when there is nothing to book.
    if (!scene_.empty()) scenes_[scene_].seconds += world().time() - lastUpdateAt_;
    lastUpdateAt_ = world().time();
    if (world().currentSceneName() != scene_) {
        scene_ = world().currentSceneName();
        ++scenes_[scene_].visits;
        finger_.clear();
        // A new scene gets the full waiting time, whatever the old one had used up.
        lastPressableAt_ = world().time();
    }
    watchForStuck();
    if (!stuck_.empty()) return;
    if (!finger_.busy()) plan();
    finger_.advance(world());
}

void Monkey::watchForStuck() {
    // targets leaves out exitYes, so a screen where that alone takes presses counts as stuck.
    if (!targets().empty()) {
        lastPressableAt_ = world().time();
        return;
    }
    if (world().time() - lastPressableAt_ < kStuckSeconds) return;
    stuck_ = "monkey: nothing has taken a press for 60 s in \"" + scene_ + "\"";
    world().log().error(stuck_);
    device::quit(world());
}

std::vector<Node*> Monkey::targets() {
    std::vector<Node*> found;
    world().forEachNode([&](Node& node) {
        if (takesPresses(node) && !leavesTheGame(&node)) found.push_back(&node);
    });
    return found;
}

Vec2 Monkey::anywhere() {
    const Rect view = world().camera().visibleRect();
    return {random_.range(view.minX, view.maxX), random_.range(view.minY, view.maxY)};
}

bool Monkey::pickPoint(bool onTarget, Vec2& point) {
    // Stays as the answer when no target is wanted or none is found.
    point = anywhere();
    if (onTarget) {
        std::vector<Node*> found = targets();
        if (!found.empty()) {
            Node& node = *found[static_cast<std::size_t>(random_.range(0, int(found.size()) - 1))];
            point = node.position().xy();
            // Anywhere on its picture, not only its middle.
            if (const SpriteRenderer* sprite = node.get<SpriteRenderer>();
                sprite && random_.range(0, 1) == 1) {
                const Rect box = sprite->worldBounds();
                point = {random_.range(box.minX, box.maxX), random_.range(box.minY, box.maxY)};
            }
        }
    }
    // Looks at what is topmost at the point, not at the node chosen, since another node may cover
    // it there; a point on exitYes is refused.
    const Node* hit = HitTest::topmostAt(world(), point).node;
    if (leavesTheGame(hit)) return false;
    if (hit && hit->name() == "HouseAdClose") ++adClosePresses_;
    return true;
}

void Monkey::plan() {
    const int roll = random_.range(0, 99);
    Vec2 at;
    // Rolls divisible by 5 aim anywhere on the screen, the others at a target. As the multiples
    // are spread over all the bands below, each gesture gets both kinds: roll 20 taps anywhere,
    // roll 21 taps a target.
    if (!pickPoint(roll % 5 != 0, at)) {
        count(Gesture::Rest);
        finger_.rest(0.2f);
        return;
    }
    // The limits are running totals out of 100: 36 taps, 20 drags, 10 bursts, 7 holds, 9 scrubs, 4
    // back presses and 14 rests.
    if (roll < 36) {
        count(Gesture::Tap);
        finger_.tap(at);
    } else if (roll < 56) {
        // Every length, from a nudge to across the screen, slow or flicked.
        const float length = std::exp(random_.range(std::log(0.02f), std::log(20.0f)));
        const float angle = random_.range(0.0f, kTwoPi);
        count(Gesture::Drag);
        // Lengths are spread evenly on a logarithmic scale, so 0.02 to 0.2 units comes up as often
        // as 2 to 20.
        longestDrag_ = std::max(longestDrag_, length);
        // 0 means that no drag was made yet; a drawn length is about 0.02 or more, so it cannot be
        // mistaken for that.
        shortestDrag_ = shortestDrag_ == 0 ? length : std::min(shortestDrag_, length);
        finger_.drag(at, at + Vec2{std::cos(angle), std::sin(angle)} * length, random_.range(0.03f, 2.5f));
    } else if (roll < 66) {
        const int taps = random_.range(3, 20);
        count(Gesture::Burst);
        burstTaps_ += taps;
        finger_.burst(at, taps);
    } else if (roll < 73) {
        count(Gesture::Hold);
        finger_.longPress(at, random_.range(0.5f, 6.0f));
    } else if (roll < 82) {
        const float swing = random_.range(0.1f, 2.0f);
        const float angle = random_.range(0.0f, kTwoPi);
        count(Gesture::Scrub);
        // The empty condition at the end lets the rub run for its whole time.
        finger_.rub(at, Vec2{std::cos(angle), std::sin(angle)} * swing, random_.range(1.0f, 6.0f),
                    random_.range(0.5f, 4.0f), {});
    } else if (roll < 86) {
        count(Gesture::Back);
        finger_.pressBack();
    } else {
        count(Gesture::Rest);
        finger_.rest(random_.range(0.1f, 2.0f));
    }
}

std::string Monkey::summary() const {
    int total = 0;
    for (int n : gestures_)
        total += n;
    std::string text = "monkey: " + std::to_string(total) + " gestures in " +
                       std::to_string(std::lround(world().time())) + " s (seed " + std::to_string(seed) +
                       "):";
    for (std::size_t i = 0; i < gestures_.size(); ++i) {
        text += (i ? ", " : " ") + std::to_string(gestures_[i]) + " " + gestureName(int(i));
        if (static_cast<Gesture>(i) == Gesture::Burst) text += " (" + std::to_string(burstTaps_) + " taps)";
        // Without a drag the two lengths are still unset, so they are left out.
        if (static_cast<Gesture>(i) == Gesture::Drag && gestures_[i] > 0) {
            char lengths[64];
            std::snprintf(lengths, sizeof lengths, " (%.2f to %.1f units)", shortestDrag_, longestDrag_);
            text += lengths;
        }
    }
    text +=
        "; " + std::to_string(adClosePresses_) + " presses on ads' close buttons; scenes (visits, seconds):";
    bool first = true;
    for (const auto& [name, time] : scenes_) {
        char line[128];
        // The separator goes in front, so two scenes read like " MainMenu 2 35, Selection 1 12",
        // with no comma at the end.
        std::snprintf(line, sizeof line, "%s %s %d %.0f", first ? "" : ",", name.c_str(), time.visits,
                      time.seconds);
        text += line;
        first = false;
    }
    return text;
}

} // namespace lg
