#include "engine/input/HitTest.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lg {

namespace {

const BoxCollider* enabledColliderAt(const Node& node, Vec2 point) {
    for (Component* component : node.components()) {
        auto* collider = dynamic_cast<const BoxCollider*>(component);
        if (collider && collider->enabled() && collider->containsWorld(point)) return collider;
    }
    return nullptr;
}

bool takesPointerOnSprite(const Node& node) {
    for (Component* component : node.components())
        if (component->takesPointerOnSprite()) return true;
    return false;
}

bool takesPressesNearby(const Node& node) {
    for (Component* component : node.components())
        if (component->isActiveAndEnabled() && component->takesPressesNearby()) return true;
    return false;
}

// What takes the pointer on the node, as a world rectangle: its enabled collider, else its
// sprite; nothing (nullopt) when neither.
std::optional<HitTest::Target> hitArea(Node& node, Rect& area) {
    for (Component* component : node.components())
        if (auto* collider = dynamic_cast<const BoxCollider*>(component); collider && collider->enabled()) {
            area = collider->worldBounds();
            return HitTest::Target{&node, collider->id()};
        }
    if (node.get<BoxCollider>()) return std::nullopt;
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    if (!sprite || !takesPointerOnSprite(node)) return std::nullopt;
    area = sprite->worldBounds();
    return HitTest::Target{&node, 0};
}

float distanceTo(const Rect& area, Vec2 point) {
    const float dx = std::max({area.minX - point.x, 0.0f, point.x - area.maxX});
    const float dy = std::max({area.minY - point.y, 0.0f, point.y - area.maxY});
    return std::sqrt(dx * dx + dy * dy);
}

bool acrossTheScreen(const World& world, const HitTest::Target& target) {
    Rect area;
    if (!target.node || !hitArea(*target.node, area)) return false;
    const Rect view = world.camera().visibleRect();
    return area.width() >= 0.9f * view.width() && area.height() >= 0.9f * view.height();
}

// The topmost target that the point is on, and its key.
HitTest::Target exactlyAt(const World& world, Vec2 point, std::optional<SortKey>& topKey) {
    HitTest::Target best;
    SortKey bestKey{};
    std::size_t treeIndex = 0;
    world.forEachNode([&](Node& node) {
        std::size_t index = treeIndex++;
        if (!HitTest::isLiveAndActive(node)) return;
        HitTest::Target hit = HitTest::targetAt(node, point);
        if (!hit.node) return;
        SortKey key = SceneRenderer::sortKeyOf(node);
        key.treeIndex = index;
        if (!best.node || bestKey < key) {
            best = hit;
            bestKey = key;
        }
    });
    if (best.node) topKey = bestKey;
    return best;
}

// The nearest button within `reach` of the point, drawn above `under` (the key of what the
// point is on, if anything); the one on top where two are as near.
HitTest::Target nearestButton(const World& world, Vec2 point, float reach,
                              const std::optional<SortKey>& under) {
    HitTest::Target best;
    float bestDistance = reach;
    SortKey bestKey{};
    std::size_t treeIndex = 0;
    world.forEachNode([&](Node& node) {
        std::size_t index = treeIndex++;
        if (!HitTest::isLiveAndActive(node) || !takesPressesNearby(node)) return;
        Rect area;
        const std::optional<HitTest::Target> target = hitArea(node, area);
        if (!target) return;
        // A button still growing in reaches only as far as it has grown.
        const float ownReach = std::min(reach, 0.5f * std::min(area.width(), area.height()));
        const float distance = distanceTo(area, point);
        SortKey key = SceneRenderer::sortKeyOf(node);
        key.treeIndex = index;
        if (ownReach <= 0 || distance > ownReach || (under && !(*under < key))) return;
        if (!best.node || distance < bestDistance || (distance == bestDistance && bestKey < key)) {
            best = *target;
            bestDistance = distance;
            bestKey = key;
        }
    });
    return best;
}

} // namespace

HitTest::Target HitTest::targetAt(Node& node, Vec2 point) {
    if (const BoxCollider* collider = enabledColliderAt(node, point)) return {&node, collider->id()};
    if (node.get<BoxCollider>()) return {};
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    if (sprite && takesPointerOnSprite(node) && spriteQuadContains(*sprite, point)) return {&node, 0};
    return {};
}

HitTest::Target HitTest::topmostAt(const World& world, Vec2 point) {
    std::optional<SortKey> key;
    Target exact = exactlyAt(world, point, key);
    const float reach = world.input().pressReach();
    if (reach <= 0 || (exact.node && !acrossTheScreen(world, exact))) return exact;
    const Target near = nearestButton(world, point, reach, key);
    return near.node ? near : exact;
}

bool HitTest::spriteQuadContains(const SpriteRenderer& sprite, Vec2 point) {
    QuadCorners corners = sprite.worldCorners();
    auto cross = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    // Inside a convex quad: on the same side of every edge, whichever way the corners turn
    // (a negative scale mirrors them). A quad without area holds nothing.
    if (cross(corners[0], corners[1], corners[2]) == 0) return false;
    bool anyLeft = false, anyRight = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        float side = cross(corners[i], corners[(i + 1) % corners.size()], point);
        anyLeft = anyLeft || side > 0;
        anyRight = anyRight || side < 0;
    }
    return !(anyLeft && anyRight);
}

bool HitTest::landsOn(const World& world, Node& node, Vec2 point) {
    constexpr float kHair = 0.05f;
    for (Vec2 d : {Vec2{0, 0}, Vec2{kHair, 0}, Vec2{-kHair, 0}, Vec2{0, kHair}, Vec2{0, -kHair}})
        if (topmostAt(world, point + d).node != &node) return false;
    return true;
}

Vec2 HitTest::pressPointOn(const World& world, Node& node) {
    const Vec2 pivot = node.position().xy();
    if (landsOn(world, node, pivot)) return pivot;
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    if (!sprite) return pivot;
    const Rect box = sprite->worldBounds();
    constexpr int kSteps = 8;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) {
            const Vec2 p{box.minX + box.width() * float(i) / kSteps,
                         box.minY + box.height() * float(j) / kSteps};
            if (landsOn(world, node, p)) return p;
        }
    return pivot;
}

bool HitTest::isLiveAndActive(const Node& node) {
    return node.activeInHierarchy() && !node.destroyPending();
}

} // namespace lg
