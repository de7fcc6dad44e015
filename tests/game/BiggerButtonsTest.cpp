// Bigger touch areas for the buttons of every screen: a press a little beside a button's
// drawing presses it, where two buttons' reaches meet the nearer one takes it, and a press on
// anything else that takes the pointer stays there. At the four screen shapes we check.

#include "engine/input/BoxCollider.h"
#include "engine/input/HitTest.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/flow/MainMenu.h"
#include "game/options/AccessOptions.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace lg {
namespace {

using test::GameFixture;

// Well inside the reach, which a small button has only half its size of.
constexpr float kBeside = 0.15f;

Rect hitArea(const Node& node) {
    if (const BoxCollider* box = node.get<BoxCollider>()) return box->worldBounds();
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    return sprite ? sprite->worldBounds() : Rect{};
}

float distance(const Rect& area, Vec2 p) {
    const float dx = std::max({area.minX - p.x, 0.0f, p.x - area.maxX});
    const float dy = std::max({area.minY - p.y, 0.0f, p.y - area.maxY});
    return std::hypot(dx, dy);
}

bool isButton(const Node* node) {
    const Button* button = node ? node->get<Button>() : nullptr;
    return button && button->pressable();
}

Node* topmostAt(GameFixture& fx, Vec2 p, float reach) {
    fx.world().input().setPressReach(reach);
    Node* top = HitTest::topmostAt(fx.world(), p).node;
    fx.world().input().setPressReach(AccessOptions::kButtonReach);
    return top;
}

// A press on nothing, or on a dim or blocker across the screen.
bool onNothing(GameFixture& fx, const Node* node) {
    if (!node) return true;
    const Rect view = fx.world().camera().visibleRect();
    const Rect area = hitArea(*node);
    return !isButton(node) && area.width() >= 0.9f * view.width() && area.height() >= 0.9f * view.height();
}

// Every button a child can press now, on the screen, pressed beside each of its four sides.
void expectEveryButtonReachedBeside(GameFixture& fx, const std::string& where) {
    const Rect view = fx.world().camera().visibleRect();
    std::vector<Node*> buttons;
    fx.world().forEachNode([&](Node& node) {
        if (!isButton(&node) || !HitTest::isLiveAndActive(node)) return;
        const Rect area = hitArea(node);
        const Vec2 middle{(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2};
        if (view.contains(middle) && !onNothing(fx, &node) && topmostAt(fx, middle, 0) == &node)
            buttons.push_back(&node);
    });
    EXPECT_FALSE(buttons.empty()) << where;
    for (Node* button : buttons) {
        const Rect a = hitArea(*button);
        const Vec2 middle{(a.minX + a.maxX) / 2, (a.minY + a.maxY) / 2};
        int reached = 0;
        for (Vec2 p : {Vec2{a.minX - kBeside, middle.y}, Vec2{a.maxX + kBeside, middle.y},
                       Vec2{middle.x, a.minY - kBeside}, Vec2{middle.x, a.maxY + kBeside}}) {
            Node* exact = topmostAt(fx, p, 0);
            Node* taken = topmostAt(fx, p, AccessOptions::kButtonReach);
            if (!onNothing(fx, exact)) {
                EXPECT_EQ(taken, exact) << where << ": beside " << button->name() << " on " << exact->name();
                continue;
            }
            ASSERT_TRUE(isButton(taken)) << where << ": beside " << button->name() << " nothing takes it";
            EXPECT_LE(distance(hitArea(*taken), p), distance(a, p) + 1e-4f)
                << where << ": beside " << button->name() << " the farther " << taken->name() << " takes it";
            if (taken == button) ++reached;
        }
        EXPECT_GT(reached, 0) << where << ": " << button->name() << " takes no press beside it";
    }
}

struct Screen {
    const char* where;
    const char* scene;
    std::function<void(GameFixture&)> reach; // from the scene's start to the buttons to check
};

const Screen kScreens[] = {
    {"privacy notice", "MainMenu", [](GameFixture& fx) { fx.runFor(0.5); }},
    {"menu", "MainMenu",
     [](GameFixture& fx) {
         fx.prefs.setInt(MainMenu::kPrivacyKey, 1);
         fx.runFor(0.5);
     }},
    {"exit dialog", "MainMenu",
     [](GameFixture& fx) {
         fx.prefs.setInt(MainMenu::kPrivacyKey, 1);
         fx.runFor(0.5);
         fx.world().input().pressScriptedBack();
         fx.runFor(0.5);
     }},
    {"selection", "Selection", [](GameFixture& fx) { fx.runFor(0.5); }},
    {"settings panel", "Selection",
     [](GameFixture& fx) {
         fx.runFor(0.5);
         fx.tap("settingsGear");
         fx.runFor(0.5);
     }},
    {"decoration", "Decor", [](GameFixture& fx) { fx.runFor(0.5); }},
    {"rewarded", "Decor",
     [](GameFixture& fx) {
         fx.runFor(0.5);
         for (const char* button : {"drink button", "napkin button", "salad button", "sauce button"})
             fx.tap(button);
         fx.step();
         fx.tap("done button");
         fx.runFor(1.5);
     }},
    {"fridge", "Fridge", [](GameFixture& fx) { fx.runFor(0.5); }},
};

TEST(BiggerButtons, EveryButtonTakesAPressBesideItTheNearerWhereTwoMeet) {
    for (const Screen& screen : kScreens)
        for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {2048, 1536}, {800, 360}}) {
            const std::string where =
                std::string(screen.where) + " " + std::to_string(width) + "x" + std::to_string(height);
            GameFixture fx;
            fx.world().registerScene("LoadingScene", [](World&) {});
            ASSERT_TRUE(fx.startScene(screen.scene, 1)) << where;
            fx.world().camera().setScreenSize(width, height);
            screen.reach(fx);
            expectEveryButtonReachedBeside(fx, where);
        }
}

// Through the real pointer: a finger just under the play button's drawing presses it, unless
// a grown-up turned bigger touch areas off.
TEST(BiggerButtons, AFingerJustBesideTheDrawingPressesTheButtonUnlessTurnedOff) {
    for (const bool bigger : {true, false}) {
        GameFixture fx;
        fx.prefs.setInt(MainMenu::kPrivacyKey, 1);
        if (!bigger) fx.prefs.setInt(std::string(AccessOptions::kBigTargetsKey), 0);
        fx.world().registerScene("LoadingScene", [](World&) {});
        ASSERT_TRUE(fx.startScene("MainMenu"));
        fx.runFor(1);
        const Rect play = hitArea(fx.get("play"));
        fx.tap(Vec2{(play.minX + play.maxX) / 2, play.minY - kBeside});
        fx.runFor(0.5);
        EXPECT_EQ(fx.world().currentSceneName(), bigger ? "LoadingScene" : "MainMenu") << bigger;
    }
}

} // namespace
} // namespace lg
