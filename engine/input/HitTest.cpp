#include "engine/input/HitTest.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"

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

} // namespace

HitTest::Target HitTest::targetAt(Node& node, Vec2 point) {
    if (const BoxCollider* collider = enabledColliderAt(node, point)) return {&node, collider->id()};
    if (node.get<BoxCollider>()) return {};
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    if (sprite && takesPointerOnSprite(node) && spriteQuadContains(*sprite, point)) return {&node, 0};
    return {};
}

HitTest::Target HitTest::topmostAt(const World& world, Vec2 point) {
    Target best;
    SortKey bestKey{};
    std::size_t treeIndex = 0;
    world.forEachNode([&](Node& node) {
        std::size_t index = treeIndex++;
        if (!isLiveAndActive(node)) return;
        Target hit = targetAt(node, point);
        if (!hit.node) return;
        SortKey key = SceneRenderer::sortKeyOf(node);
        key.treeIndex = index;
        if (!best.node || bestKey < key) {
            best = hit;
            bestKey = key;
        }
    });
    return best;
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
