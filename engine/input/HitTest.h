#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#include <cstdint>
#include <vector>

namespace lg {

class Node;
class World;
class SpriteRenderer;

// What the pointer can land on. A node is a pointer target where it has an enabled box
// collider, or where a pressable button without a collider shows its sprite.
class HitTest {
  public:
    struct Target {
        Node* node = nullptr;
        // The collider that was hit; 0 when the node was hit through a button's sprite.
        ComponentId collider = 0;
    };

    // The topmost target at the world point by what the player sees on top: sorting layer,
    // then order in layer, then tree order (later in the tree is on top). With a press reach
    // (Input::pressReach), a point on nothing, or only on a backdrop across the screen (a
    // dim, a blocker), goes to the nearest button within the reach drawn above it (a small
    // button reaches half its size at most), the one on top where two are as near; a point
    // on a button or on any other target stays there.
    static Target topmostAt(const World& world, Vec2 point);
    // The node as a target at that point (node empty when it is not one there). Ignores
    // whether the node is active.
    static Target targetAt(Node& node, Vec2 point);
    // The sprite's drawn quad (turned and scaled with the node), not its bounding box.
    static bool spriteQuadContains(const SpriteRenderer& sprite, Vec2 point);
    static bool quadContains(const QuadCorners& corners, Vec2 point);
    // A point where a press lands on the node itself, not on something lying over it: its
    // pivot when free, else the first free point of a grid over its sprite; its pivot when
    // there is none. A point on the very edge of a collider may fall outside once it has gone
    // to screen pixels and back, so a free point is free a hair to each side too.
    static Vec2 pressPointOn(const World& world, Node& node);
    static bool landsOn(const World& world, Node& node, Vec2 point);
    // Active in the hierarchy and neither it nor a parent is being destroyed.
    static bool isLiveAndActive(const Node& node);
};

// What of a node's components the hit test asks about, gathered in one pass: a press walks
// every node of the tree, several times a frame when the switch looks for its targets.
struct PointerParts {
    const BoxCollider* firstEnabledCollider = nullptr;
    bool anyCollider = false;
    const SpriteRenderer* sprite = nullptr;
    bool pointerOnSprite = false;
    bool pressesNearby = false;

    // A node with a collider takes the pointer only there, even with every collider off.
    bool takesPointerOnSprite() const { return !anyCollider && sprite && pointerOnSprite; }
};

// The tree's pointer targets as they stand now, gathered in one walk, answering as HitTest
// does: for many questions about one moment (the switch asks hundreds a frame), where each of
// HitTest's walks the whole tree. Ask it again after anything moved or changed.
class PointerTargets {
  public:
    explicit PointerTargets(const World& world);

    HitTest::Target topmostAt(Vec2 point) const;
    Vec2 pressPointOn(Node& node) const;
    bool landsOn(Node& node, Vec2 point) const;

  private:
    struct Entry {
        Node* node;
        SortKey key;                      // with its place in the tree
        std::uint32_t firstBox, boxCount; // its enabled colliders in boxes_
        PointerParts parts;
        QuadCorners spriteCorners; // where it takes the pointer on its sprite
    };

    const World& world_;
    float reach_;
    std::vector<Entry> entries_;
    std::vector<std::pair<const BoxCollider*, BoxCollider::WorldBox>> boxes_;
};

} // namespace lg
