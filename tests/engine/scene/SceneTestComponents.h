/*
 * The loader works with these components through two members: kTypeName is the text a scene gives
 * as "type", and describe() ties JSON keys to fields and binding names to methods. SceneFileTest
 * hands the asset writer to the engine fixture as that is built, then registers the classes, so a
 * test body can load a scene straight away. The components note what happens to them in public
 * members, which tests read after a load or a step.
 */
#pragma once

// Component classes that scene file tests fill from JSON, and the asset folder they need.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/EngineFixture.h"

#include <string>
#include <vector>

namespace lg::test {

// One field of every kind a scene file can fill.
class AllKinds : public Component {
  public:
    static constexpr const char* kTypeName = "AllKinds";
    // A key has to be listed here for a scene to fill it, so a new member needs its own line as
    // well.
    static void describe(FieldList<AllKinds>& f) {
        f.field("count", &AllKinds::count);
        f.field("speed", &AllKinds::speed);
        f.field("loop", &AllKinds::loop);
        f.field("label", &AllKinds::label);
        f.field("offset", &AllKinds::offset);
        // The key and the member may differ in name: scenes write "target", while C++ code reads
        // targetPoint.
        f.field("target", &AllKinds::targetPoint);
        f.field("tint", &AllKinds::tint);
        f.field("buddy", &AllKinds::buddy);
        f.field("art", &AllKinds::art);
        f.field("steps", &AllKinds::steps);
        f.field("weights", &AllKinds::weights);
        f.field("names", &AllKinds::names);
        f.field("objects", &AllKinds::objects);
        f.field("frames", &AllKinds::frames);
        f.field("sortingLayer", &AllKinds::sortingLayer);
        f.field("shadowSortingLayer", &AllKinds::shadowSortingLayer);
    }

    // The starting values are deliberately not plain zeros where that matters, so a test can tell
    // an untouched field from one filled with 0.
    int count = -1;
    float speed = -1;
    bool loop = false;
    std::string label = "unset";
    Vec2 offset{-1, -1};
    Vec3 targetPoint{-1, -1, -1};
    Color tint{0, 0, 0, 0};
    NodeHandle buddy;
    const Sprite* art = nullptr;
    // Starting with one element shows that a list from the file replaces the old content: [1, 2,
    // 3] must give three entries, not four.
    std::vector<int> steps{99};
    std::vector<float> weights{99};
    std::vector<std::string> names{"unset"};
    std::vector<NodeHandle> objects;
    std::vector<const Sprite*> frames;
    std::string sortingLayer = "Default";
    std::string shadowSortingLayer = "Default";
};

// A binding target: records the calls its methods get.
class Counter : public Component {
  public:
    static constexpr const char* kTypeName = "Counter";
    static void describe(FieldList<Counter>& f) {
        f.method("tap", &Counter::tap);
        f.method("pick", &Counter::pick);
    }
    // Takes no argument, so it leaves a marker in the shared list; pick(-1) would look the same
    // there.
    void tap() { calls.push_back(-1); }
    void pick(int n) { calls.push_back(n); }

    std::vector<int> calls; // -1 for tap(), the argument for pick()
};

// Notes at awake() what the scene looked like then.
class AwakeProbe : public Component {
  public:
    static constexpr const char* kTypeName = "AwakeProbe";
    static void describe(FieldList<AwakeProbe>& f) {
        f.field("buddy", &AwakeProbe::buddy);
        f.field("lookFor", &AwakeProbe::lookFor);
    }
    // Copies what can be seen at this moment, because looking again later could not show whether
    // the scene was complete when the hook ran.
    void awake() override {
        ++awakeCalls;
        buddyAtAwake = buddy.get();
        foundAtAwake = world().find(lookFor);
    }

    NodeHandle buddy;
    std::string lookFor;
    int awakeCalls = 0;
    // Plain pointers that do not notice when a node is destroyed, so compare them only while the
    // scene is still loaded. They stay null until awake() has run.
    Node* buddyAtAwake = nullptr;
    Node* foundAtAwake = nullptr;
};

// Counts its lifecycle hooks.
class Ticker : public Component {
  public:
    static constexpr const char* kTypeName = "Ticker";
    // No hook reads or changes step, so its value comes from the scene alone.
    static void describe(FieldList<Ticker>& f) { f.field("step", &Ticker::step); }
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override { ++updates; }

    int step = 0;
    int awakes = 0, starts = 0, updates = 0;
};

// Sorting layers Default, Back and UI; sprites dish/raw and dish/done (1 x 0.5 units).
inline void writeSceneTestAssets(const std::string& root) {
    EngineFixture::writeFile(root, "project.json", R"({"sortingLayers": ["Back", "Default", "UI"]})");
    // With 100 pixels per unit, a width of 100 gives 1 unit and a height of 50 gives 0.5.
    EngineFixture::writeFile(root, "atlas.json", R"({
        "pages": [], "pixelsPerUnit": 100,
        "sprites": {
            "dish/raw": {"repeat": true, "file": "raw.png", "w": 100, "h": 50},
            "dish/done": {"repeat": true, "file": "done.png", "w": 100, "h": 50}
        }})");
}

// The engine with the test components registered and the assets above.
class SceneFileTest : public ::testing::Test {
  protected:
    // GoogleTest creates a new fixture object for every test, so registrations and scenes are set
    // up afresh each time.
    SceneFileTest() : fx(writeSceneTestAssets) {
        fx.registry.add<AllKinds>();
        fx.registry.add<Counter>();
        fx.registry.add<AwakeProbe>();
        fx.registry.add<Ticker>();
    }

    // Takes the bare scene name, the same text that loadScene() is given; folder and extension are
    // added here. Writing a name again replaces the earlier scene.
    void writeScene(const std::string& name, const std::string& json) {
        fx.writeAsset("scenes/" + name + ".json", json);
    }
    // Builds the same relative path as writeScene(), so the two have to change together.
    std::string scenePath(const std::string& name) const {
        return fx.assetRoot + "/scenes/" + name + ".json";
    }
    World& world() { return fx.world(); }

    EngineFixture fx;
};

} // namespace lg::test
