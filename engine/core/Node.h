#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NodeHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lg {

class World;

// A named object of the scene tree. Owned by its parent (or by the world's root lists);
// destroyed only at the end of a frame, so a Node* stays valid for the rest of the frame
// in which it was obtained. Hold a NodeHandle across frames.
class Node {
  public:
    Node(World& world, NodeId id, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] NodeId id() const { return id_; }
    [[nodiscard]] World& world() const { return *world_; }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Own flag, and the flag combined with every parent's.
    [[nodiscard]] bool activeSelf() const { return active_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void setActive(bool active);

    // --- hierarchy -------------------------------------------------------------------
    [[nodiscard]] Node* parent() const { return parent_; }
    // Children still include nodes whose destruction is pending until the end of the frame.
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] Node* child(std::size_t index) const;
    // Creates a new node as the last child.
    Node& createChild(std::string name);
    // Moves this node under newParent (nullptr: a root of the list it lives in now).
    // keepWorld keeps the world position, rotation and scale.
    void setParent(Node* newParent, bool keepWorld = true);
    // First direct child with that name (active or not).
    [[nodiscard]] Node* findChild(std::string_view name) const;
    // "a/b/c" below this node, any active state.
    [[nodiscard]] Node* findPath(std::string_view path) const;
    // Index among the parent's (or root list's) children.
    [[nodiscard]] std::size_t siblingIndex() const;
    [[nodiscard]] bool isAncestorOf(const Node& other) const;

    // --- transform ---------------------------------------------------------------------
    // Rotation is Euler degrees; z turns about the screen axis (counter-clockwise).
    [[nodiscard]] const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    [[nodiscard]] const Vec3& localRotation() const { return localRotation_; }
    void setLocalRotation(Vec3 eulerDeg) { localRotation_ = eulerDeg; }
    [[nodiscard]] const Vec3& localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    [[nodiscard]] Vec3 position() const; // world
    void setPosition(Vec3 world);
    [[nodiscard]] float rotationZ() const; // world angle about the screen axis, degrees
    void setRotationZ(float worldDeg);
    [[nodiscard]] Vec2 lossyScale() const; // world scale (x, y)

    [[nodiscard]] Affine localMatrix() const;
    [[nodiscard]] Affine worldMatrix() const;

    // --- components ----------------------------------------------------------------------
    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // First live (not removed) component of that type, or nullptr.
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isLive(*c)) return t;
        return nullptr;
    }
    // Every live component, in the order they were added.
    [[nodiscard]] std::vector<Component*> components() const;
    // The same walk without a list, for code that runs over the whole tree many times a frame.
    template <class Fn> void forEachComponent(Fn&& fn) const {
        for (auto& c : components_)
            if (isLive(*c)) fn(*c);
    }
    // The live component with that id, or nullptr.
    [[nodiscard]] Component* componentById(ComponentId id) const;
    // Takes effect at the end of the frame; from now on the component gets no events.
    void removeComponent(Component& component);

    // --- life --------------------------------------------------------------------------
    // Takes effect at the end of the frame, for this node and everything below it.
    void destroy();
    // True from destroy() of this node or of any ancestor until the end of the frame.
    [[nodiscard]] bool destroyPending() const;
    // Moves the node (a root, or it is detached first) to the list that outlives scene loads.
    void markSurvivesSceneLoad();
    [[nodiscard]] bool survivesSceneLoad() const;

  private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    [[nodiscard]] static bool isLive(const Component& c);
    // The list that owns this node: the parent's children or a root list of the world.
    [[nodiscard]] std::vector<std::unique_ptr<Node>>& ownerList() const;
    std::unique_ptr<Node> detach();
    void moveTo(Node* newParent, std::vector<std::unique_ptr<Node>>& list, bool keepWorld);

    World* world_;
    NodeId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

} // namespace lg
