#pragma once

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSource.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lg {

namespace platform {
class Device;
class AudioDevice;
class Renderer;
class PhotoStore;
} // namespace platform

class Log;
class Prefs;
class Random;
class Scheduler;
class TweenManager;
class Input;
class Camera;
class AudioSystem;
class Assets;
class MainThreadQueue;
class ComponentRegistry;

// What the app hands the world; all references must outlive it.
struct WorldServices {
    Log& log;
    Prefs& prefs;
    Random& random;
    platform::Device& device;
    platform::AudioDevice& audioDevice;
    Assets& assets;
    ComponentRegistry& registry;
    // Optional: what draws pictures and textures made while the game runs (photos), and
    // where the player's pictures are kept. Without them no photo is taken or shown.
    platform::Renderer* renderer = nullptr;
    platform::PhotoStore* photos = nullptr;
};

// The running game: the scene tree, the frame loop and the engine's subsystems.
//
// Frame order of step(): 1) the input the platform set becomes this frame's input state;
// 2) pending start()s; 3) pointer dispatch; 4) update() in tree order; 5) routines and
// delayed calls that are due; 6) tweens and their completion callbacks; 7) end of frame:
// component removals, node destructions, then a requested scene change. Drawing is separate.
//
// This layer owns the tree and the frame; the subsystems of the layers above (tweens, input,
// camera, sound, scene files) it knows only by name. EngineWorld (engine/world) builds them
// and fills in their frame steps.
class World {
  public:
    explicit World(WorldServices services);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- tree --------------------------------------------------------------------------
    // A new root node of the current scene.
    Node& createNode(std::string name);
    // Depth-first in child order over the active nodes of the current scene, then of the
    // surviving nodes. Inactive nodes (and nodes below them) are not found.
    [[nodiscard]] Node* find(std::string_view name) const;
    // The first node, in the order find() searches, for which wanted() holds.
    [[nodiscard]] Node* findFirst(const std::function<bool(const Node&)>& wanted) const;
    [[nodiscard]] Node* findById(NodeId id) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& sceneRoots() const { return sceneRoots_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& survivingRoots() const { return survivingRoots_; }
    // Calls fn for every node (active or not) in tree order: scene roots, then survivors.
    void forEachNode(const std::function<void(Node&)>& fn) const;

    // --- scenes --------------------------------------------------------------------------
    // Programmatic scenes (tests, tools) take precedence over scene files of the same name.
    using SceneBuilder = SceneSource::Builder;
    void registerScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool sceneExists(const std::string& name) const;
    // Replaces the current scene at the end of this frame. An unknown name logs an error
    // and changes nothing (returns false). A scene file that fails to load logs the file
    // and place at the end of the frame and keeps the current scene.
    bool loadScene(const std::string& name);
    // Loads at once (start-up, tests): true when the scene is now current. Inside a frame
    // the tree cannot be swapped under the running walk, so it then acts as loadScene.
    bool loadSceneNow(const std::string& name);
    // Reads and checks a scene file ahead of its load (a loading screen's quiet frames), so
    // the change itself only builds it. A file that does not pass is left for the load to
    // report; a programmatic scene needs nothing.
    void prepareScene(const std::string& name);
    // The same from the file's document, read already.
    void prepareScene(const std::string& name, const nlohmann::json& document);
    // Where the game goes when a requested scene is unknown or fails to load at the end of a
    // frame (after its error line), so that nobody is left on a screen that was only passing
    // through; empty (the default): the current scene stays.
    void setFallbackScene(std::string name) { fallbackScene_ = std::move(name); }
    // The fall-back scene itself failed to load: there is nowhere left for the game to go.
    [[nodiscard]] bool stranded() const { return stranded_; }
    // The last scene that was asked for and did not load (empty while none failed).
    [[nodiscard]] const std::string& lastFailedScene() const { return lastFailedScene_; }
    [[nodiscard]] const std::string& currentSceneName() const { return currentScene_; }
    [[nodiscard]] const std::string& pendingSceneName() const { return pendingScene_; }

    // --- records that outlive scenes ---------------------------------------------------------
    // The world's one record of type T (a default-constructible struct of the game's), made
    // on first use and kept until the world goes; scene loads do not touch it. So state that
    // crosses scenes belongs to its world, and a new world starts from fresh records.
    template <class T> T& record();

    // --- frame ---------------------------------------------------------------------------
    // Runs one frame of `delta` seconds (capped at 0.1).
    void step(double delta);
    [[nodiscard]] double time() const { return time_; }      // game seconds since start
    [[nodiscard]] float deltaTime() const { return delta_; } // this frame's duration
    [[nodiscard]] std::uint64_t frameCount() const { return frame_; }
    [[nodiscard]] bool insideFrame() const { return inFrame_; }

    // The share (0..1) of their particles that effects emit: fewer on a calm screen.
    void setParticleShare(float share) { particleShare_ = std::clamp(share, 0.0f, 1.0f); }
    float particleShare() const { return particleShare_; }

    // --- subsystems and services -----------------------------------------------------------
    [[nodiscard]] Log& log() const { return services_.log; }
    [[nodiscard]] Prefs& prefs() const { return services_.prefs; }
    [[nodiscard]] Random& random() const { return services_.random; }
    [[nodiscard]] platform::Device& device() const { return services_.device; }
    [[nodiscard]] Assets& assets() const { return services_.assets; }
    [[nodiscard]] ComponentRegistry& registry() const { return services_.registry; }
    [[nodiscard]] platform::Renderer* renderer() const { return services_.renderer; }
    [[nodiscard]] platform::PhotoStore* photos() const { return services_.photos; }
    [[nodiscard]] Scheduler& scheduler() const { return *scheduler_; }
    [[nodiscard]] MainThreadQueue& mainThread() const { return *mainThread_; }
    [[nodiscard]] virtual TweenManager& tweens() const = 0;
    [[nodiscard]] virtual Input& input() const = 0;
    [[nodiscard]] virtual Camera& camera() const = 0;
    [[nodiscard]] virtual AudioSystem& audio() const = 0;

    // --- used by Node and Component -------------------------------------------------------
    NodeId allocateNodeId() { return nextNodeId_++; }
    void registerNode(Node& node);
    void unregisterNode(Node& node);
    void scheduleComponentRemoval(Component& component);
    void scheduleNodeDestruction(Node& node);
    // Root lists a node can be moved between.
    std::vector<std::unique_ptr<Node>>& rootListOf(const Node& root);
    std::vector<std::unique_ptr<Node>>& sceneRootList() { return sceneRoots_; }
    std::vector<std::unique_ptr<Node>>& survivingRootList() { return survivingRoots_; }
    // Runs awake() for components that have not woken yet, on active nodes.
    void wakeComponents(Node& root);
    // Called when a node leaves the active hierarchy.
    void disableComponents(Node& root);
    // While a scene is being built, new components wait for wakeComponents.
    [[nodiscard]] bool buildingScene() const { return buildingScene_; }
    // Keeps routines that were stopped while running until the end of the frame.
    void retireRoutines(std::vector<Routine> routines);

  protected:
    // The frame steps of the layers above: 1) this frame's input, 3) pointer dispatch,
    // 6) tweens.
    virtual void readInput() = 0;
    virtual void dispatchPointer() = 0;
    virtual void advanceTweens() = 0;
    // Scenes that are not registered in code.
    [[nodiscard]] virtual const SceneSource& sceneFiles() const = 0;
    // Destroys every node, calling onDestroy(); the subsystems must still be there.
    void destroyAllNodes();

  private:
    float particleShare_ = 1;
    friend class Component;
    // Holds busyDepth_ up for a scope.
    class BusyScope {
      public:
        explicit BusyScope(World& world) : world_(world) { ++world_.busyDepth_; }
        ~BusyScope() { --world_.busyDepth_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        World& world_;
    };
    [[nodiscard]] static std::vector<Component*> subtreeComponents(const Node& node);
    void runPendingStarts();
    void runUpdates();
    void endOfFrame();
    void applyPendingRemovals();
    void applyPendingDestructions();
    void finishRemoval(Component& component);
    void applySceneChange();
    // After `name` failed: asks for the fall-back scene, or notes that there is none to go to.
    void fallBackFrom(const std::string& name);
    bool needsPreparing(const std::string& name) const;
    void keepPrepared(const std::string& name, Result<SceneBuilder> prepared);
    bool replaceScene(const std::string& name);
    void destroySceneRoots();
    // onDestroy() below the node, then it leaves the tree and is deleted.
    void destroyNow(Node& node);
    [[nodiscard]] std::vector<NodeId> rootIds(const std::vector<std::unique_ptr<Node>>& roots) const;
    // The node by id, also while its destruction is pending.
    [[nodiscard]] Node* lookupNode(NodeId id) const;
    // The first active node not pending destruction, in find()'s order, that is wanted.
    template <class Wanted> Node* firstLive(Wanted&& wanted) const;
    // Components of active nodes not pending destruction, in tree order.
    [[nodiscard]] std::vector<Component*>
    collectComponents(const std::function<bool(const Component&)>& wanted) const;

    WorldServices services_;
    // Before the trees, so that it outlives every node's onDestroy().
    std::unordered_map<std::type_index, std::shared_ptr<void>> records_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<MainThreadQueue> mainThread_;

    std::vector<std::unique_ptr<Node>> sceneRoots_;
    std::vector<std::unique_ptr<Node>> survivingRoots_;
    std::unordered_map<NodeId, Node*> nodesById_;
    std::unordered_map<std::string, SceneBuilder> builtScenes_;
    std::vector<Component*> pendingRemovals_;
    std::vector<NodeId> pendingDestructions_; // by id: a pending node may go with an ancestor
    std::vector<Routine> retiredRoutines_;
    std::string currentScene_;
    std::string pendingScene_;
    std::string preparedScene_; // the name prepareScene() checked, built by preparedBuilder_
    SceneBuilder preparedBuilder_;
    std::string fallbackScene_;
    std::string lastFailedScene_;
    bool stranded_ = false;
    NodeId nextNodeId_ = 1;
    double time_ = 0;
    float delta_ = 0;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool buildingScene_ = false;
    // > 0 while a component hook runs or the tree is being swapped: loadSceneNow then
    // waits for the end of the frame instead of deleting nodes under the caller.
    int busyDepth_ = 0;
};

template <class T> T& World::record() {
    std::shared_ptr<void>& slot = records_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

} // namespace lg
