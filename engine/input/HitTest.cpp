/*
 * Finds the node that takes the pointer at a world point. PointerTargets records the live nodes'
 * collider boxes, sprite corners and sort keys once in its constructor and answers queries from
 * them; the HitTest functions that take a World build such a record for a single question.
 * topmostAt() is the core: it prefers what lies under the point and turns to a button nearby only
 * if that is nothing or fills the screen. landsOn() and pressPointOn() are built on it. A record
 * holds pointers to nodes and components, so it must not be kept past their destruction.
 */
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
#include <vector>

namespace lg {

namespace {

// Gathers in one walk what the tests below need. The first enabled collider and the first sprite
// win; a disabled collider still sets anyCollider.
PointerParts pointerPartsOf(const Node& node) {
    PointerParts parts;
    node.forEachComponent([&](const Component& component) {
        if (auto* collider = dynamic_cast<const BoxCollider*>(&component)) {
            parts.anyCollider = true;
            if (collider->enabled() && !parts.firstEnabledCollider) parts.firstEnabledCollider = collider;
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&component); sprite && !parts.sprite) {
            parts.sprite = sprite;
        }
        // Asked of every component, enabled or not, whereas reaching for presses nearby takes an
        // active and enabled one.
        parts.pointerOnSprite = parts.pointerOnSprite || component.takesPointerOnSprite();
        parts.pressesNearby =
            parts.pressesNearby || (component.isActiveAndEnabled() && component.takesPressesNearby());
    });
    return parts;
}

// A node may carry several colliders. The walk runs over all components, so `found` keeps the
// first match and spares the later ones the test.
const BoxCollider* enabledColliderAt(const Node& node, Vec2 point) {
    const BoxCollider* found = nullptr;
    node.forEachComponent([&](const Component& component) {
        auto* collider = dynamic_cast<const BoxCollider*>(&component);
        if (!found && collider && collider->enabled() && collider->containsWorld(point)) found = collider;
    });
    return found;
}

// What takes the pointer on the node, as a world rectangle: its enabled collider, else its
// sprite; nothing (nullopt) when neither.
std::optional<HitTest::Target> hitArea(Node& node, const PointerParts& parts, Rect& area) {
    // Only the first enabled collider gives the area, even if the node has more. `area` is written
    // only when a target is returned.
    if (const BoxCollider* collider = parts.firstEnabledCollider) {
        area = collider->worldBounds();
        return HitTest::Target{&node, collider->id()};
    }
    if (!parts.takesPointerOnSprite()) return std::nullopt;
    area = parts.sprite->worldBounds();
    // Component id 0 marks a hit on the sprite rather than on a collider.
    return HitTest::Target{&node, 0};
}

// Zero inside the rectangle, otherwise the straight distance to its nearest edge or corner: from
// an area spanning 0 to 10 both ways, the point (13, 14) is 3 and 4 away, so 5.
float distanceTo(const Rect& area, Vec2 point) {
    const float dx = std::max({area.minX - point.x, 0.0f, point.x - area.maxX});
    const float dy = std::max({area.minY - point.y, 0.0f, point.y - area.maxY});
    return std::sqrt(dx * dx + dy * dy);
}

bool acrossTheScreen(const World& world, const HitTest::Target& target) {
    Rect area;
    if (!target.node || !hitArea(*target.node, pointerPartsOf(*target.node), area)) return false;
    const Rect view = world.camera().visibleRect();
    // Only the size is compared, not where the area lies. In a view of 20 by 10, an area of 19 by
    // 9.5 counts and one of 20 by 8 does not.
    return area.width() >= 0.9f * view.width() && area.height() >= 0.9f * view.height();
}

// A button a press beside it reaches: how far, and how it is drawn.
struct NearButton {
    HitTest::Target target;
    float distance;
    SortKey key;
};

// The button near the point, within `reach`, if it is one; a button still growing in reaches
// only as far as it has grown.
std::optional<NearButton> nearButton(Node& node, const PointerParts& parts, const SortKey& key, Vec2 point,
                                     float reach) {
    if (!parts.pressesNearby) return std::nullopt;
    Rect area;
    const std::optional<HitTest::Target> target = hitArea(node, parts, area);
    if (!target) return std::nullopt;
    // Half the shorter side caps the reach: with a reach of 0.5, a button of 2 by 0.6 reaches 0.3.
    // One without width or height reaches nothing and is refused below.
    const float ownReach = std::min(reach, 0.5f * std::min(area.width(), area.height()));
    const float distance = distanceTo(area, point);
    if (ownReach <= 0 || distance > ownReach) return std::nullopt;
    return NearButton{*target, distance, key};
}

// Of the buttons near, the nearest drawn above `under` (the key of what the point is on, if
// anything); the one on top where two are as near.
HitTest::Target nearest(const std::vector<NearButton>& near, const std::optional<SortKey>& under) {
    const NearButton* best = nullptr;
    for (const NearButton& candidate : near) {
        // A button drawn below what the point is on, or level with it, is covered and cannot be
        // reached.
        if (under && !(*under < candidate.key)) continue;
        if (!best || candidate.distance < best->distance ||
            (candidate.distance == best->distance && best->key < candidate.key))
            best = &candidate;
    }
    return best ? best->target : HitTest::Target{};
}

} // namespace

// Looks at this node alone: neither its active state nor what is drawn above it matters. Colliders
// are tried before the sprite.
HitTest::Target HitTest::targetAt(Node& node, Vec2 point) {
    if (const BoxCollider* collider = enabledColliderAt(node, point)) return {&node, collider->id()};
    const PointerParts parts = pointerPartsOf(node);
    if (parts.takesPointerOnSprite() && spriteQuadContains(*parts.sprite, point)) return {&node, 0};
    return {};
}

// Walks the whole tree for one point; to ask about many points at the same moment, keep one
// PointerTargets.
HitTest::Target HitTest::topmostAt(const World& world, Vec2 point) {
    return PointerTargets(world).topmostAt(point);
}

bool HitTest::spriteQuadContains(const SpriteRenderer& sprite, Vec2 point) {
    return quadContains(sprite.worldCorners(), point);
}

bool HitTest::quadContains(const QuadCorners& corners, Vec2 point) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    // Inside a convex quad: on the same side of every edge, whichever way the corners turn
    // (a negative scale mirrors them). A quad without area holds nothing.
    if (cross(corners[0], corners[1], corners[2]) == 0) return false;
    bool anyLeft = false, anyRight = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // For the unit square (0,0), (1,0), (1,1), (0,1) and the point (2, 0.5), the first edge
        // gives 0.5 and the second -1: both signs, so outside. A point on an edge gives 0 there,
        // which sets neither flag, so edges count as inside.
        float side = cross(corners[i], corners[(i + 1) % corners.size()], point);
        anyLeft = anyLeft || side > 0;
        anyRight = anyRight || side < 0;
    }
    return !(anyLeft && anyRight);
}

bool HitTest::landsOn(const World& world, Node& node, Vec2 point) {
    return PointerTargets(world).landsOn(node, point);
}

Vec2 HitTest::pressPointOn(const World& world, Node& node) {
    return PointerTargets(world).pressPointOn(node);
}

// A node to be destroyed stays in the tree until its removal is applied, so being active is not
// enough.
bool HitTest::isLiveAndActive(const Node& node) {
    return node.activeInHierarchy() && !node.destroyPending();
}

// --- one moment's targets ----------------------------------------------------------------

PointerTargets::PointerTargets(const World& world) : world_(world), reach_(world.input().pressReach()) {
    std::size_t treeIndex = 0;
    world.forEachNode([&](Node& node) {
        // Counted before any node is skipped, so the index is the node's place in the whole tree.
        const std::size_t index = treeIndex++;
        if (!HitTest::isLiveAndActive(node)) return;
        const PointerParts parts = pointerPartsOf(node);
        const bool onSprite = parts.takesPointerOnSprite();
        // Nothing else of a node can take the pointer or reach for a press.
        if (!parts.firstEnabledCollider && !onSprite) return;
        // The boxes of all entries share one vector, and an entry keeps its start and count: after
        // a node with two boxes, one with three gets start 2 and count 3.
        const auto firstBox = static_cast<std::uint32_t>(boxes_.size());
        node.forEachComponent([&](const Component& component) {
            if (auto* collider = dynamic_cast<const BoxCollider*>(&component);
                collider && collider->enabled())
                boxes_.emplace_back(collider, collider->worldBox());
        });
        SortKey key = SceneRenderer::sortKeyOf(node);
        // sortKeyOf() is given only the node, so the place counted by this walk is filled in here.
        key.treeIndex = index;
        entries_.push_back({&node, key, firstBox, static_cast<std::uint32_t>(boxes_.size()) - firstBox, parts,
                            onSprite ? parts.sprite->worldCorners() : QuadCorners{}});
    });
}

// What the point is on among the targets, and the buttons near it, as HitTest::topmostAt.
HitTest::Target PointerTargets::topmostAt(Vec2 point) const {
    using Target = HitTest::Target;
    Target best;
    SortKey bestKey{};
    std::vector<NearButton> near;
    for (const Entry& entry : entries_) {
        Target hit;
        for (std::uint32_t i = entry.firstBox; i < entry.firstBox + entry.boxCount && !hit.node; ++i)
            if (boxes_[i].second.contains(point)) hit = {entry.node, boxes_[i].first->id()};
        if (!hit.node && entry.parts.takesPointerOnSprite() &&
            HitTest::quadContains(entry.spriteCorners, point))
            hit = {entry.node, 0};
        if (hit.node) {
            // Strictly greater: between equal keys the earlier entry stays.
            if (!best.node || bestKey < entry.key) {
                best = hit;
                bestKey = entry.key;
            }
        } else if (reach_ > 0) {
            // Only a node the point misses can count as near. The distance is taken from the
            // component's present bounds, not from the recorded boxes, so the two agree only while
            // the node has not moved.
            if (std::optional<NearButton> button =
                    nearButton(*entry.node, entry.parts, entry.key, point, reach_))
                near.push_back(*button);
        }
    }
    // A hit on something smaller than the screen is final, however close a button is. A hit on a
    // backdrop that fills the view still lets a button drawn above it take the press.
    if (near.empty() || (best.node && !acrossTheScreen(world_, best))) return best;
    const Target reached = nearest(near, best.node ? std::optional<SortKey>(bestKey) : std::nullopt);
    return reached.node ? reached : best;
}

// Also asks a hair's breadth to each side, so a point on the very edge, where rounding could give
// the press to another node, is refused. The answers are those of topmostAt(), so a point beside a
// button can pass through the button's reach.
bool PointerTargets::landsOn(Node& node, Vec2 point) const {
    constexpr float kHair = 0.05f;
    for (Vec2 d : {Vec2{0, 0}, Vec2{kHair, 0}, Vec2{-kHair, 0}, Vec2{0, kHair}, Vec2{0, -kHair}})
        if (topmostAt(point + d).node != &node) return false;
    return true;
}

Vec2 PointerTargets::pressPointOn(Node& node) const {
    // The pivot is tried first; it can lie outside the picture or be covered by another node.
    const Vec2 pivot = node.position().xy();
    if (landsOn(node, pivot)) return pivot;
    const SpriteRenderer* sprite = node.get<SpriteRenderer>();
    if (!sprite) return pivot;
    const Rect box = sprite->worldBounds();
    constexpr int kSteps = 8;
    // Tries the 7 by 7 inner points of a grid over the sprite's bounds, leaving out the border:
    // for a box from 0 to 8, the coordinates 1 to 7. The first that lands is taken, starting from
    // the minimum corner, not the most central one.
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) {
            const Vec2 p{box.minX + box.width() * float(i) / kSteps,
                         box.minY + box.height() * float(j) / kSteps};
            if (landsOn(node, p)) return p;
        }
    // The pivot is also the answer when no tried point lands on the node, so a caller that must
    // know the difference has to ask landsOn().
    return pivot;
}

} // namespace lg
