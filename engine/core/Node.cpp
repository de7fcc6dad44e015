/*
 * Implements the scene tree: each node is owned by exactly one list, its parent's children or a
 * root list of the world, and moving a node means passing its unique_ptr from one list to another.
 * World transforms and the effective active state are not stored but worked out by walking up
 * parent_ on each call, so they follow any change above. Whenever the effective state flips, the
 * world is told to wake or disable the components. Destroying a node or removing a component only
 * marks it and schedules the rest with the world.
 */
#include "engine/core/Node.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

#include <algorithm>

namespace lg {

Node::Node(World& world, NodeId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {
    world_->registerNode(*this);
}

Node::~Node() {
    // Deepest first, so every component still sees its whole node while it goes.
    children_.clear();
    // Components go before unregisterNode, so the node is still registered while their destructors
    // run.
    components_.clear();
    world_->unregisterNode(*this);
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

// Compares the effective state before and after the flag changes. Under an inactive parent both
// are false, so only the flag changes and no component is woken or disabled.
void Node::setActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive) world_->wakeComponents(*this);
    if (wasActive && !nowActive) world_->disableComponents(*this);
}

Node* Node::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Node& Node::createChild(std::string name) {
    auto node = std::make_unique<Node>(*world_, world_->allocateNodeId(), std::move(name));
    node->parent_ = this;
    Node& ref = *node;
    children_.push_back(std::move(node));
    return ref;
}

std::vector<std::unique_ptr<Node>>& Node::ownerList() const {
    return parent_ ? parent_->children_ : world_->rootListOf(*this);
}

// The caller must hold on to the result, since dropping it destroys the node and everything below
// it. The owning list is looked up through parent_, so parent_ is cleared only after the node has
// left that list.
std::unique_ptr<Node> Node::detach() {
    auto& list = ownerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& n) { return n.get() == this; });
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return owned;
}

// World values and the active state depend on parent_, so they are read before the node is
// detached. The node always lands last in its new list.
void Node::moveTo(Node* newParent, std::vector<std::unique_ptr<Node>>& list, bool keepWorld) {
    Vec3 worldPosition = position();
    float worldRotation = rotationZ();
    Vec2 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();

    std::unique_ptr<Node> owned = detach();
    parent_ = newParent;
    list.push_back(std::move(owned));

    if (keepWorld) {
        // Each setter works against the new parent, so parent_ must be set by now. Scale is
        // divided by the parent's: a world scale of 6 under a parent of scale 2 gives a local
        // scale of 3.
        setPosition(worldPosition);
        setRotationZ(worldRotation);
        Vec2 parentScale = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // A zero parent scale cannot be undone; the local scale stays as it was then.
        if (parentScale.x != 0) localScale_.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) localScale_.y = worldScale.y / parentScale.y;
    }

    bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive) world_->wakeComponents(*this);
    if (wasActive && !nowActive) world_->disableComponents(*this);
}

void Node::setParent(Node* newParent, bool keepWorld) {
    // A move below itself would close a loop of parents, and every walk up the tree would then run
    // forever.
    if (newParent == this || (newParent && isAncestorOf(*newParent))) {
        world_->log().error("cannot move node \"" + name_ + "\" below itself");
        return;
    }
    if (newParent && newParent->world_ != world_) {
        world_->log().error("cannot move node \"" + name_ + "\" into another world");
        return;
    }
    // Nothing moves here, so the node keeps its place among its siblings.
    if (newParent == parent_) return;
    if (newParent) {
        moveTo(newParent, newParent->children_, keepWorld);
        return;
    }
    // The root is looked up while the node is still attached, because it tells which root list the
    // node belongs to; a node from a surviving tree thus stays among the survivors.
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    moveTo(nullptr, world_->rootListOf(*root), keepWorld);
}

Node* Node::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "/a//b/" finds the same node as "a/b". A path with no names at all,
// such as "" or "/", gives nullptr rather than this node.
Node* Node::findPath(std::string_view path) const {
    const Node* current = this;
    bool stepped = false;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        current = current->findChild(part);
        if (!current) return nullptr;
        stepped = true;
    }
    return stepped ? const_cast<Node*>(current) : nullptr;
}

std::size_t Node::siblingIndex() const {
    const auto& list = ownerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& n) { return n.get() == this; });
    return static_cast<std::size_t>(it - list.begin());
}

bool Node::isAncestorOf(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// --- transform ---------------------------------------------------------------------------

Affine Node::localMatrix() const {
    return Affine::trs(localPosition_.xy(), localRotation_.z, {localScale_.x, localScale_.y});
}

Affine Node::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

// x and y pass through the parents' rotation and scale, while z is a plain sum: a parent at z 5
// and a local z of 2 give 7, whatever the scale.
Vec3 Node::position() const {
    if (!parent_) return localPosition_;
    Affine m = worldMatrix();
    return {m.tx, m.ty, parent_->position().z + localPosition_.z};
}

void Node::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // If a scale above is zero the inverse is all zeros, and the local x and y become 0.
    Vec2 local = parent_->worldMatrix().inverse().apply(world.xy());
    localPosition_ = {local.x, local.y, world.z - parent_->position().z};
}

// The sum is not wrapped: 200 below 200 gives 400, not 40.
float Node::rotationZ() const {
    float sum = 0;
    for (const Node* n = this; n; n = n->parent_)
        sum += n->localRotation_.z;
    return sum;
}

void Node::setRotationZ(float worldDeg) {
    localRotation_.z = parent_ ? worldDeg - parent_->rotationZ() : worldDeg;
}

// Multiplies the scales axis by axis and ignores rotation, so below a turned, unevenly scaled
// parent it is only an approximation.
Vec2 Node::lossyScale() const {
    Vec2 scale{1, 1};
    for (const Node* n = this; n; n = n->parent_) {
        scale.x *= n->localScale_.x;
        scale.y *= n->localScale_.y;
    }
    return scale;
}

// --- components ----------------------------------------------------------------------------

void Node::attach(std::unique_ptr<Component> component) {
    // The reference stays good after the move below, which passes on ownership but leaves the
    // object where it is.
    Component& c = *component;
    c.node_ = this;
    c.attachedFrame_ = world_->frameCount();
    components_.push_back(std::move(component));
    // Waking comes last, when the component knows its node and is in the list, so its wake code
    // can already find its siblings.
    if (!world_->buildingScene() && activeInHierarchy() && !destroyPending()) c.wake();
}

bool Node::isLive(const Component& c) {
    return !c.removed_;
}

std::vector<Component*> Node::components() const {
    std::vector<Component*> live;
    for (const auto& c : components_)
        if (isLive(*c)) live.push_back(c.get());
    return live;
}

Component* Node::componentById(ComponentId id) const {
    for (const auto& c : components_)
        if (c->id() == id && isLive(*c)) return c.get();
    return nullptr;
}

Component* findComponent(const NodeHandle& node, ComponentId id) {
    Node* found = node.get();
    return found ? found->componentById(id) : nullptr;
}

void Node::removeComponent(Component& component) {
    // Ignores another node's component and a repeated removal, so each one is scheduled once.
    if (component.node_ != this || component.removed_) return;
    // Hides the component from get, components and componentById at once, though the object itself
    // stays in the list for now.
    component.removed_ = true;
    world_->scheduler().cancelOwner(component);
    world_->scheduleComponentRemoval(component);
}

// --- life ------------------------------------------------------------------------------------

void Node::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    world_->scheduleNodeDestruction(*this);
}

// Looks at the ancestors too, which is why destroy can mark a single node without visiting those
// below it.
bool Node::destroyPending() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->destroyPending_) return true;
    return false;
}

void Node::markSurvivesSceneLoad() {
    // Only a root of the surviving list is left alone; a child in a surviving tree is still
    // detached and becomes a root of its own.
    if (!parent_ && survivesSceneLoad()) return;
    moveTo(nullptr, world_->survivingRootList(), true);
}

bool Node::survivesSceneLoad() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    // Compares addresses: the question is whether it is the same list, not whether the contents
    // are equal.
    return &world_->rootListOf(*root) == &world_->survivingRootList();
}

// --- NodeHandle ------------------------------------------------------------------------

NodeHandle::NodeHandle(const Node* node) {
    if (!node) return;
    world_ = &node->world();
    id_ = node->id();
}

Node* NodeHandle::get() const {
    // Looks the id up on each call and keeps no node pointer, but it does keep the world's, so the
    // world must outlive the handle's use.
    return world_ ? world_->findById(id_) : nullptr;
}

} // namespace lg
