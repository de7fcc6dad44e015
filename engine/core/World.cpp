/*
 * Owns the node tree and drives it frame by frame. step() runs its phases in a fixed order, and
 * queued removals, queued destructions and a pending scene change wait for endOfFrame(), so the
 * component pointers gathered by earlier phases are not freed by those queues midway. Each scene
 * switch goes through replaceScene(), which obtains a builder before it destroys the old roots,
 * builds with waking held back, and then wakes the result. Work that may run hooks keeps node ids
 * rather than pointers, and looks each up again before use.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace lg {

namespace {
// A frame longer than this (a stall, a debugger stop) is played as this long.
constexpr double kMaxDelta = 0.1;

// Pre-order over the nodes that are active and not going, below and including `node`.
template <class Fn> void visitLive(const Node& node, Fn&& fn) {
    if (!node.activeSelf() || node.destroyPending()) return;
    fn(node);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        visitLive(*node.child(i), fn);
}

// Unlike visitLive, this enters inactive and going nodes too, since teardown must reach their
// components.
template <class Fn> void visitAll(const Node& node, Fn&& fn) {
    fn(node);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        visitAll(*node.child(i), fn);
}

// The first node in pre-order below and including `node` that is active, not going and wanted.
template <class Wanted> const Node* findLive(const Node& node, Wanted&& wanted) {
    if (!node.activeSelf() || node.destroyPending()) return nullptr;
    if (wanted(node)) return &node;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (const Node* found = findLive(*node.child(i), wanted)) return found;
    return nullptr;
}
} // namespace

// Every component below and including `node`, removed ones too.
std::vector<Component*> World::subtreeComponents(const Node& node) {
    // A snapshot of bare pointers, good only as long as none of these components is deleted.
    std::vector<Component*> all;
    visitAll(node, [&](const Node& n) {
        for (auto& c : n.components_)
            all.push_back(c.get());
    });
    return all;
}

World::World(WorldServices services)
    : services_(services), scheduler_(std::make_unique<Scheduler>(*this)),
      mainThread_(std::make_unique<MainThreadQueue>()) {
    services_.log.setClock([this] { return time_; });
}

World::~World() {
    destroyAllNodes();
    // Cleared after the nodes are gone, so onDestroy() hooks can still log with this world's time.
    // The clock captures this and must not outlive it.
    services_.log.setClock({});
}

void World::destroyAllNodes() {
    BusyScope busy(*this);
    // onDestroy() may destroy or move other roots, which would upset a loop over the list itself;
    // with ids, a root already gone is just not found.
    for (NodeId id : rootIds(sceneRoots_))
        if (Node* n = lookupNode(id)) destroyNow(*n);
    for (NodeId id : rootIds(survivingRoots_))
        if (Node* n = lookupNode(id)) destroyNow(*n);
}

// --- tree ----------------------------------------------------------------------------------

Node& World::createNode(std::string name) {
    auto node = std::make_unique<Node>(*this, allocateNodeId(), std::move(name));
    Node& ref = *node;
    // A new node starts as a root of the scene. The reference stays valid as the list grows,
    // because only the unique_ptr moves.
    sceneRoots_.push_back(std::move(node));
    return ref;
}

template <class Wanted> Node* World::firstLive(Wanted&& wanted) const {
    // Scene roots are searched first, so a scene node wins over a surviving one of the same name.
    for (const auto* roots : {&sceneRoots_, &survivingRoots_})
        for (const auto& root : *roots)
            if (const Node* found = findLive(*root, wanted)) return const_cast<Node*>(found);
    return nullptr;
}

Node* World::find(std::string_view name) const {
    return firstLive([name](const Node& node) { return node.name() == name; });
}

Node* World::findFirst(const std::function<bool(const Node&)>& wanted) const {
    return firstLive(wanted);
}

// Hides a node that is about to go. lookupNode() still returns it, which the destruction queue
// depends on.
Node* World::findById(NodeId id) const {
    Node* node = lookupNode(id);
    return node && !node->destroyPending() ? node : nullptr;
}

Node* World::lookupNode(NodeId id) const {
    auto it = nodesById_.find(id);
    return it == nodesById_.end() ? nullptr : it->second;
}

std::vector<NodeId> World::rootIds(const std::vector<std::unique_ptr<Node>>& roots) const {
    std::vector<NodeId> ids;
    for (const auto& root : roots)
        ids.push_back(root->id());
    return ids;
}

void World::forEachNode(const std::function<void(Node&)>& fn) const {
    // By id, so fn may edit the tree (or delete nodes, outside a frame) as it goes.
    std::vector<NodeId> ids;
    for (const auto* roots : {&sceneRoots_, &survivingRoots_})
        for (const auto& root : *roots)
            visitAll(*root, [&](const Node& n) { ids.push_back(n.id()); });
    // Nodes that fn creates are not visited in this pass.
    for (NodeId id : ids)
        if (Node* node = lookupNode(id)) fn(*node);
}

void World::registerNode(Node& node) {
    nodesById_[node.id()] = &node;
}

void World::unregisterNode(Node& node) {
    nodesById_.erase(node.id());
}

std::vector<std::unique_ptr<Node>>& World::rootListOf(const Node& root) {
    // A node not among the survivors is taken for a scene root, so the argument must be a root.
    bool survivor = std::any_of(survivingRoots_.begin(), survivingRoots_.end(),
                                [&](const auto& n) { return n.get() == &root; });
    return survivor ? survivingRoots_ : sceneRoots_;
}

// The result runs over scene roots, then survivors, each in pre-order, and this sets the order of
// starts and updates. A disabled component is included unless the predicate rejects it.
std::vector<Component*> World::collectComponents(const std::function<bool(const Component&)>& wanted) const {
    std::vector<Component*> found;
    for (const auto* roots : {&sceneRoots_, &survivingRoots_})
        for (const auto& root : *roots)
            visitLive(*root, [&](const Node& n) {
                for (auto& c : n.components_)
                    if (!c->removed() && wanted(*c)) found.push_back(c.get());
            });
    return found;
}

// --- components coming and going -------------------------------------------------------------

void World::wakeComponents(Node& root) {
    // Nothing wakes during a build. replaceScene() wakes the nodes once the scene is complete, so
    // a hook can find nodes built after its own.
    if (buildingScene_ || !root.activeInHierarchy() || root.destroyPending()) return;
    std::vector<Component*> waking;
    visitLive(root, [&](const Node& n) {
        for (auto& c : n.components_)
            waking.push_back(c.get());
    });
    // Each hook may deactivate, remove or destroy what comes after it.
    for (Component* c : waking)
        if (c->live() && c->node().activeInHierarchy()) c->wake();
}

void World::disableComponents(Node& root) {
    for (Component* c : subtreeComponents(root))
        if (c->live()) c->notifyDisabled();
}

void World::scheduleComponentRemoval(Component& component) {
    pendingRemovals_.push_back(&component);
}

void World::scheduleNodeDestruction(Node& node) {
    // Kept by id because the node may go earlier, along with a parent queued before it.
    pendingDestructions_.push_back(node.id());
}

// A coroutine must not be destroyed while it is running, and a routine may itself cause its owner
// to drop it. The handles are parked here until endOfFrame() clears them.
void World::retireRoutines(std::vector<Routine> routines) {
    for (Routine& r : routines)
        retiredRoutines_.push_back(std::move(r));
}

// --- scenes ----------------------------------------------------------------------------------

void World::registerScene(std::string name, SceneBuilder builder) {
    builtScenes_[std::move(name)] = std::move(builder);
}

bool World::sceneExists(const std::string& name) const {
    return builtScenes_.contains(name) || sceneFiles().exists(name);
}

// Checks the name at once but leaves the switch to endOfFrame(); a later call before then replaces
// the request. After false, the fallback scene may be queued instead.
bool World::loadScene(const std::string& name) {
    if (!sceneExists(name)) {
        log().error("unknown scene \"" + name + "\"");
        // A missing file strands the game as surely as a broken one.
        if (!fallbackScene_.empty()) fallBackFrom(name);
        return false;
    }
    pendingScene_ = name;
    return true;
}

void World::fallBackFrom(const std::string& name) {
    lastFailedScene_ = name;
    // When the fallback itself failed or does not exist, nothing more is queued, which prevents an
    // endless retry.
    if (name == fallbackScene_ || !sceneExists(fallbackScene_)) {
        stranded_ = true;
        return;
    }
    log().info("scene \"" + name + "\" did not load: back to \"" + fallbackScene_ + "\"");
    pendingScene_ = fallbackScene_;
}

bool World::loadSceneNow(const std::string& name) {
    // The tree may be in use further up the stack, so the request is only queued. False here means
    // not loaded yet, not necessarily unknown.
    if (inFrame_ || busyDepth_ > 0) {
        loadScene(name);
        return false;
    }
    if (!sceneExists(name)) {
        log().error("unknown scene \"" + name + "\"");
        return false;
    }
    return replaceScene(name);
}

bool World::needsPreparing(const std::string& name) const {
    // A scene registered in code wins over a file of the same name and needs no preparing.
    return !builtScenes_.contains(name) && preparedScene_ != name && sceneFiles().exists(name);
}

void World::prepareScene(const std::string& name) {
    if (needsPreparing(name)) keepPrepared(name, sceneFiles().prepare(name));
}

void World::prepareScene(const std::string& name, const nlohmann::json& document) {
    if (needsPreparing(name)) keepPrepared(name, sceneFiles().prepare(name, document));
}

void World::keepPrepared(const std::string& name, Result<SceneBuilder> prepared) {
    // A failure is not reported here: replaceScene() finds nothing prepared, checks the file again
    // and logs the error. There is one slot, so preparing a second scene replaces the first.
    if (!prepared) return;
    preparedScene_ = name;
    preparedBuilder_ = std::move(*prepared);
}

void World::applySceneChange() {
    // Emptied before the switch, so a loadScene() call made by the new scene's builder or hooks
    // survives and is applied in a later frame.
    std::string name = std::exchange(pendingScene_, {});
    if (replaceScene(name) || fallbackScene_.empty()) return;
    fallBackFrom(name);
    // The fallback is loaded within the same frame; if that fails too, there is nowhere left to
    // go.
    if (!stranded_ && !replaceScene(std::exchange(pendingScene_, {}))) stranded_ = true;
}

bool World::replaceScene(const std::string& name) {
    auto registered = builtScenes_.find(name);
    // A copy: the builder may register scenes itself.
    SceneBuilder builder = registered == builtScenes_.end() ? SceneBuilder{} : registered->second;
    if (!builder && preparedScene_ == name) builder = std::move(preparedBuilder_);
    // A prepared builder serves one switch at most. Loading another scene drops it as well, so a
    // later load checks the file afresh.
    preparedScene_.clear();
    preparedBuilder_ = nullptr;
    if (!builder) {
        // Checked before touching the tree: a broken file leaves the current scene as it is.
        Result<SceneBuilder> prepared = sceneFiles().prepare(name);
        if (!prepared) {
            log().error(prepared.error().describe());
            return false;
        }
        builder = std::move(*prepared);
    }
    BusyScope busy(*this);
    destroySceneRoots();
    buildingScene_ = true;
    builder(*this);
    buildingScene_ = false;
    // Set before the wake hooks run, so they already see the new name.
    currentScene_ = name;
    // Survivors too: the build may have added to them or marked new nodes to survive.
    for (const auto* roots : {&sceneRoots_, &survivingRoots_})
        for (NodeId id : rootIds(*roots))
            if (Node* root = findById(id)) wakeComponents(*root);
    return true;
}

void World::destroySceneRoots() {
    for (NodeId id : rootIds(sceneRoots_)) {
        Node* node = lookupNode(id);
        // onDestroy() of an earlier root may have moved this one below a surviving node.
        if (node && !node->parent() && !node->survivesSceneLoad()) destroyNow(*node);
    }
}

// --- the frame -------------------------------------------------------------------------------

void World::step(double delta) {
    if (inFrame_) {
        log().error("a frame cannot start inside another frame");
        return;
    }
    // A negative delta becomes 0, so time_ never runs backwards.
    delta = std::clamp(delta, 0.0, kMaxDelta);
    inFrame_ = true;
    ++frame_;
    delta_ = static_cast<float>(delta);
    time_ += delta;

    mainThread_->drain();
    readInput();
    runPendingStarts();
    dispatchPointer();
    runUpdates();
    scheduler_->runDue();
    advanceTweens();
    endOfFrame();

    inFrame_ = false;
}

void World::runPendingStarts() {
    const std::uint64_t frame = frame_;
    auto due = collectComponents([frame](const Component& c) {
        // With attachedFrame_ at 7 a component is due from frame 8 on.
        return c.awoken_ && !c.started_ && c.enabled() && c.attachedFrame_ < frame;
    });
    for (Component* c : due) {
        // An earlier start() may have disabled this one. Its started_ stays false, so a later
        // frame tries again.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void World::runUpdates() {
    // Includes components that runPendingStarts() has just started, so start() and the first
    // update() fall in the same frame.
    auto updating = collectComponents([](const Component& c) { return c.started_ && c.enabled(); });
    for (Component* c : updating)
        if (c->isActiveAndEnabled()) c->update();
}

void World::endOfFrame() {
    // onDestroy() may remove or destroy more; that goes in this same frame.
    while (!pendingRemovals_.empty() || !pendingDestructions_.empty()) {
        applyPendingRemovals();
        applyPendingDestructions();
    }
    // By now updates and due routines have returned, so none of them is still on the stack when
    // the old tree goes.
    if (!pendingScene_.empty()) applySceneChange();
    retiredRoutines_.clear();
}

void World::applyPendingRemovals() {
    std::vector<Component*> removals;
    // Swapped out first, because onDestroy() may queue more removals and would grow the list under
    // the loop.
    removals.swap(pendingRemovals_);
    for (Component* c : removals)
        finishRemoval(*c);
}

void World::finishRemoval(Component& component) {
    if (component.awoken_) component.onDestroy();
    auto& list = component.node_->components_;
    // Looked up after onDestroy(), which may have added components to the node.
    std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

void World::applyPendingDestructions() {
    std::vector<NodeId> ids;
    ids.swap(pendingDestructions_);
    for (NodeId id : ids)
        if (Node* node = lookupNode(id)) destroyNow(*node);
}

void World::destroyNow(Node& node) {
    // Marked first, so that find() and findById() no longer return the node while its hooks run.
    node.destroyPending_ = true;
    for (Component* c : subtreeComponents(node))
        if (c->awoken_) {
            c->awoken_ = false; // onDestroy() once, even if it asks for its own removal
            c->onDestroy();
        }
    std::unique_ptr<Node> owned = node.detach();
    // Collected again because the hooks may have changed the subtree. An entry left in
    // pendingRemovals_ would make applyPendingRemovals() use a freed component.
    for (Component* c : subtreeComponents(*owned))
        std::erase(pendingRemovals_, c);
    owned.reset();
}

} // namespace lg
