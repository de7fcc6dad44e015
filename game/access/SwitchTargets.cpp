#include "game/access/SwitchTargets.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/HitTest.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/cooking/BBQDrag.h"
#include "game/cooking/HintRoute.h"
#include "game/cooking/Making.h"
#include "game/cooking/Making_Drag.h"
#include "game/cooking/StationStages.h"
#include "game/flow/CarouselSwipe.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace lg::switchtargets {

namespace {

constexpr int kDishes = 6;
// The station's way out and its settings stay with the pointer and the back key: a switch
// that steps onto them between two stages would end a dish by mistake.
constexpr std::array<std::string_view, 2> kNotAtTheStation{"home button", "settingsGear"};
// Where a carried item goes is ringed this far around the end of its way.
constexpr Vec2 kDropReach{1.1f, 0.9f};

Vec2 middleOf(const Rect& area) {
    return {(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2};
}

bool onScreen(const World& world, const Rect& area) {
    const Rect view = world.camera().visibleRect();
    const Vec2 middle = middleOf(area);
    return view.contains(middle);
}

// A dim or catcher over the whole screen is no target of its own.
bool backdrop(const World& world, const Rect& area) {
    const Rect view = world.camera().visibleRect();
    return area.width() >= 0.9f * view.width() && area.height() >= 0.9f * view.height();
}

// Row by row from the top, left to right in a row.
void sortReadingOrder(std::vector<SwitchTarget>& targets) {
    auto row = [](const SwitchTarget& t) { return std::lround(-middleOf(t.area).y / 1.5f); };
    std::stable_sort(targets.begin(), targets.end(), [&](const SwitchTarget& a, const SwitchTarget& b) {
        if (row(a) != row(b)) return row(a) < row(b);
        return middleOf(a.area).x < middleOf(b.area).x;
    });
}

template <std::size_t N> bool named(const Node& node, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), node.name()) != names.end();
}

std::optional<SwitchTarget> pressTarget(const PointerTargets& pointer, Node& node, SwitchTarget::Kind kind) {
    const Vec2 press = pointer.pressPointOn(node);
    if (!pointer.landsOn(node, press)) return std::nullopt;
    return SwitchTarget{kind, NodeHandle(&node), areaOf(node), press, {}};
}

std::vector<SwitchTarget> buttons(World& world, const PointerTargets& pointer, bool atTheStation) {
    std::vector<SwitchTarget> found;
    world.forEachNode([&](Node& node) {
        const Button* button = node.get<Button>();
        if (!button || !button->pressable() || !HitTest::isLiveAndActive(node)) return;
        if (atTheStation && named(node, kNotAtTheStation)) return;
        const Rect area = areaOf(node);
        if (backdrop(world, area) || !onScreen(world, area)) return;
        if (auto target = pressTarget(pointer, node, SwitchTarget::Kind::Press)) found.push_back(*target);
    });
    return found;
}

// The dishes beside the middle one, seen on the screen and not under a panel.
void addDishSwipes(World& world, const PointerTargets& pointer, std::vector<SwitchTarget>& targets) {
    Node* list = world.find("dishList");
    Node* dishes = world.find("dishes");
    if (!list || !dishes) return;
    for (int dish = 1; dish <= kDishes && static_cast<std::size_t>(dish) <= dishes->childCount(); ++dish) {
        const std::optional<float> away = carousel::dishesFromMiddle(world, dish);
        const std::optional<carousel::Swipe> swipe = carousel::swipeTowards(world, dish);
        Node* node = dishes->child(static_cast<std::size_t>(dish - 1));
        if (!away || !swipe || std::abs(*away) < 0.5f || !node || !HitTest::isLiveAndActive(*node)) continue;
        const Rect area = areaOf(*node);
        Node* top = pointer.topmostAt(middleOf(area)).node;
        if (!onScreen(world, area) || (top && top != list && !list->isAncestorOf(*top))) continue;
        targets.push_back(
            {SwitchTarget::Kind::Swipe, NodeHandle(node), area, swipe->from, {swipe->from, swipe->to}});
    }
}

// The way of the carried item from where the finger holds it: the item keeps the offset of
// the press.
std::vector<Vec2> heldAlong(const std::vector<Vec2>& way, Vec2 offset) {
    std::vector<Vec2> held;
    for (Vec2 p : way)
        held.push_back(p + offset);
    return held;
}

std::optional<SwitchTarget> dropTarget(World& world, const PointerTargets& pointer, const Making& station,
                                       Node& item) {
    if (!item.get<Making_Drag>()) return std::nullopt;
    const HintRoute route = routeOf(world, station, item);
    if (!route.item || route.way.empty()) return std::nullopt;
    const Vec2 press = pointer.pressPointOn(item);
    const Vec2 end = route.way.back();
    const Rect area{end.x - kDropReach.x, end.y - kDropReach.y, end.x + kDropReach.x, end.y + kDropReach.y};
    return SwitchTarget{SwitchTarget::Kind::Drop, NodeHandle(&item), area, press,
                        heldAlong(route.way, press - item.position().xy())};
}

std::optional<SwitchTarget> workTarget(const PointerTargets& pointer, Node& item, std::vector<Vec2> way) {
    std::optional<SwitchTarget> target = pressTarget(pointer, item, SwitchTarget::Kind::Rub);
    if (target) target->way = std::move(way);
    return target;
}

std::vector<Node*> stationItems(const Making& station) {
    std::vector<Node*> items;
    for (const auto* list : {&station.drumSticks, &station.objects})
        for (const NodeHandle& handle : *list)
            if (Node* item = handle.get(); item && HitTest::isLiveAndActive(*item)) items.push_back(item);
    for (const NodeHandle& grill : station.grills)
        if (Node* net = grill ? grill->findChild("net") : nullptr; net && HitTest::isLiveAndActive(*net))
            items.push_back(net);
    return items;
}

// The items of the stage the station is at, by its row of the stage table: every item its
// drag moves now (both pieces at once), both pieces to rub, the cheese, the cover or the next
// button.
std::vector<SwitchTarget> stageTargets(World& world, const PointerTargets& pointer, const Making& station) {
    using station::Gesture;
    const station::StageNow now = station::currentStage(world, station);
    std::vector<SwitchTarget> targets;
    if (!now.stage || !now.item) return targets;
    auto add = [&](std::optional<SwitchTarget> target) {
        if (target) targets.push_back(std::move(*target));
    };
    switch (now.stage->gesture) {
    case Gesture::Tap:
    case Gesture::Press:
        add(pressTarget(pointer, *now.item, SwitchTarget::Kind::Press));
        break;
    case Gesture::Grate:
        add(workTarget(pointer, *now.item, now.hintPath));
        break;
    case Gesture::Rub:
        for (Node* item : stationItems(station))
            if (item->get<BBQDrag>()) add(workTarget(pointer, *item, {}));
        break;
    case Gesture::Drag:
        for (Node* item : stationItems(station))
            if (item->get<Making_Drag>() &&
                station::dragStageOf(*item, GameManager::Instance(world)) == now.stage)
                add(pressTarget(pointer, *item, SwitchTarget::Kind::Carry));
        break;
    case Gesture::None:
        break;
    }
    return targets;
}

std::vector<SwitchTarget> atTheStation(World& world, const PointerTargets& pointer, const Making& station,
                                       const SwitchTarget* carried) {
    std::vector<SwitchTarget> targets;
    if (Node* item = carried ? carried->node.get() : nullptr) {
        if (auto drop = dropTarget(world, pointer, station, *item)) {
            targets.push_back(*drop);
            if (auto back = pressTarget(pointer, *item, SwitchTarget::Kind::Carry)) targets.push_back(*back);
            return targets;
        }
    }
    targets = stageTargets(world, pointer, station);
    // A panel the child opened (the settings) offers its buttons too.
    std::vector<SwitchTarget> pressable = buttons(world, pointer, true);
    sortReadingOrder(pressable);
    for (SwitchTarget& button : pressable)
        if (std::none_of(targets.begin(), targets.end(),
                         [&](const SwitchTarget& t) { return t.node.get() == button.node.get(); }))
            targets.push_back(std::move(button));
    return targets;
}

const Making* stationOf(World& world) {
    Node* node = world.find("Making");
    return node ? node->get<Making>() : nullptr;
}

} // namespace

Rect areaOf(const Node& node) {
    if (const SpriteRenderer* sprite = node.get<SpriteRenderer>(); sprite && sprite->size().x > 0)
        return sprite->worldBounds();
    for (Component* component : node.components())
        if (auto* collider = dynamic_cast<const BoxCollider*>(component); collider && collider->enabled())
            return collider->worldBounds();
    const Vec2 at = node.position().xy();
    return {at.x - 0.5f, at.y - 0.5f, at.x + 0.5f, at.y + 0.5f};
}

std::vector<SwitchTarget> targetsNow(World& world, const SwitchTarget* carried) {
    // Nothing moves while they are gathered: one walk of the tree answers every hit test.
    const PointerTargets pointer(world);
    if (const Making* station = stationOf(world)) return atTheStation(world, pointer, *station, carried);
    std::vector<SwitchTarget> targets = buttons(world, pointer, false);
    addDishSwipes(world, pointer, targets);
    sortReadingOrder(targets);
    return targets;
}

} // namespace lg::switchtargets
