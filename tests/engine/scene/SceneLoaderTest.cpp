/*
 * Checks how JSON scene files turn into live nodes, components and bindings. The tests write scene
 * text under a name, load it through the world and inspect the result by node name, root order or
 * component type. Loading takes two routes: loadSceneNow has its result ready when it returns,
 * while loadScene only queues the change, so a frame must be stepped before the new nodes or a
 * load error can be looked for. Preparing a scene beforehand fixes the content that the next load
 * of that name builds. Lifecycle, reference and button tests then step frames to watch what the
 * loaded objects do.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "tests/engine/scene/SceneTestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// Compares each axis on its own, so a failure shows which one differs. EXPECT_FLOAT_EQ allows a
// few units of rounding in the last place. The failures are not fatal, so the caller carries on.
void expectVec3(Vec3 actual, Vec3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// A null entry becomes the text "null" instead of being skipped, so the result keeps its length
// and positions and one comparison covers both the names and the gaps.
std::vector<std::string> spriteNames(const std::vector<const Sprite*>& sprites) {
    std::vector<std::string> names;
    for (const Sprite* s : sprites)
        names.push_back(s ? s->name : "null");
    return names;
}

// Works like spriteNames for handles: the handle is tested before its name is read, so an empty
// one yields "null" and keeps its place.
std::vector<std::string> nodeNames(const std::vector<NodeHandle>& handles) {
    std::vector<std::string> names;
    for (const NodeHandle& h : handles)
        names.push_back(h ? h->name() : "null");
    return names;
}

// --- node shape --------------------------------------------------------------------------

TEST_F(SceneFileTest, BuildsTheNodeTreeWithItsTransformsTagsAndFlags) {
    // Mixes the short and long forms of a transform. A rotation of 30 becomes {0, 0, 30}, a scale
    // of 0.5 applies to all three axes, and a two-number position leaves z at 0.
    writeScene("Shape", R"({
        "name": "Shape",
        "nodes": [
            {"name": "Tray", "tag": "holder", "position": [1, 2], "rotation": 30, "scale": 0.5,
             "children": [
                {"name": "cup", "position": [0, 1, -2], "rotation": [10, 20, 45], "scale": [2, 3]},
                {"name": "lid", "active": false, "scale": [1, 2, 3]}
             ]},
            {"name": "floor"}
        ]})");
    ASSERT_TRUE(world().loadSceneNow("Shape"));
    // Fatal on purpose: the indexing of the roots below is only valid when both exist.
    ASSERT_EQ(world().sceneRoots().size(), 2u);
    Node& tray = *world().sceneRoots()[0];
    EXPECT_EQ(tray.name(), "Tray");
    EXPECT_EQ(tray.tag(), "holder");
    expectVec3(tray.localPosition(), {1, 2, 0});
    expectVec3(tray.localRotation(), {0, 0, 30});
    expectVec3(tray.localScale(), {0.5f, 0.5f, 0.5f});
    ASSERT_EQ(tray.childCount(), 2u);

    Node& cup = *tray.child(0);
    EXPECT_EQ(cup.name(), "cup");
    // A node without a "tag" entry still has one, the text "Untagged".
    EXPECT_EQ(cup.tag(), "Untagged");
    expectVec3(cup.localPosition(), {0, 1, -2});
    expectVec3(cup.localRotation(), {10, 20, 45});
    // The z left out of a scale is filled with 1, not with 0 as in a position: [2, 3] becomes {2,
    // 3, 1}.
    expectVec3(cup.localScale(), {2, 3, 1});

    Node& lid = *tray.child(1);
    EXPECT_FALSE(lid.activeSelf());
    expectVec3(lid.localScale(), {1, 2, 3});
    expectVec3(lid.localPosition(), {0, 0, 0});

    // Roots keep the order of the file, so index 1 is the second top-level node.
    Node& floor = *world().sceneRoots()[1];
    EXPECT_EQ(floor.name(), "floor");
    expectVec3(floor.localScale(), {1, 1, 1});
    EXPECT_EQ(world().currentSceneName(), "Shape");
}

// --- fields ------------------------------------------------------------------------------

TEST_F(SceneFileTest, FillsAFieldOfEveryKind) {
    // The nodes that "buddy" and "objects" refer to stand after the holder in the file, so
    // references can only be resolved once later nodes are known. The key "target" fills the
    // member targetPoint, which shows that a key in the file need not match the member's name.
    writeScene("Kinds", R"({"nodes": [
        {"name": "holder", "components": [{"type": "AllKinds",
            "count": -7, "speed": 2.5, "loop": true, "label": "grill",
            "offset": [1.5, -2], "target": [3, 4, 5], "tint": [1, 0.5, 0.25, 0.75],
            "buddy": "other", "art": "dish/raw",
            "steps": [1, 2, 3], "weights": [0.5, 2], "names": ["a", "b"],
            "objects": ["other", "Tray/tray", null], "frames": ["dish/done", null, "dish/raw"],
            "sortingLayer": "UI", "shadowSortingLayer": "Back"}]},
        {"name": "other"},
        {"name": "Tray", "children": [{"name": "tray"}]}
    ]})");
    ASSERT_TRUE(world().loadSceneNow("Kinds"));
    const AllKinds& k = *world().find("holder")->get<AllKinds>();
    EXPECT_EQ(k.count, -7);
    EXPECT_FLOAT_EQ(k.speed, 2.5f);
    EXPECT_TRUE(k.loop);
    EXPECT_EQ(k.label, "grill");
    EXPECT_EQ(k.offset, (Vec2{1.5f, -2}));
    EXPECT_EQ(k.targetPoint, (Vec3{3, 4, 5}));
    EXPECT_EQ(k.tint, (Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(k.buddy.get(), world().find("other"));
    ASSERT_NE(k.art, nullptr);
    EXPECT_EQ(k.art->name, "dish/raw");
    // Compares pointers: the field refers to the same sprite object that the asset store hands
    // out, not to another one of the same name.
    EXPECT_EQ(k.art, fx.assets.sprite("dish/raw"));
    EXPECT_EQ(k.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k.weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(k.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(nodeNames(k.objects), (std::vector<std::string>{"other", "tray", "null"}));
    // The name list above can't tell where "tray" sits. This pins it to the child of "Tray", which
    // also shows that names differing only in case are distinct.
    EXPECT_EQ(k.objects[1].get(), world().find("Tray")->child(0));
    EXPECT_EQ(spriteNames(k.frames), (std::vector<std::string>{"dish/done", "null", "dish/raw"}));
    EXPECT_EQ(k.sortingLayer, "UI");
    EXPECT_EQ(k.shadowSortingLayer, "Back");
}

TEST_F(SceneFileTest, ShortFormsFillTheRestAndLeftOutFieldsKeepTheClassDefaults) {
    // Covers three situations: shortened values, explicit nulls or empty lists, and keys that are
    // absent. A target of [3, 4] gets z = 0, and a tint of three numbers gets alpha 1.
    writeScene("Short", R"({"nodes": [{"name": "holder", "components": [
        {"type": "AllKinds", "target": [3, 4], "tint": [0, 1, 0], "speed": 2, "buddy": null,
         "art": null, "steps": []}
    ]}]})");
    ASSERT_TRUE(world().loadSceneNow("Short"));
    const AllKinds& k = *world().find("holder")->get<AllKinds>();
    EXPECT_EQ(k.targetPoint, (Vec3{3, 4, 0}));
    EXPECT_EQ(k.tint, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(k.speed, 2); // an integer is a fine float
    EXPECT_FALSE(k.buddy);
    EXPECT_EQ(k.art, nullptr);
    EXPECT_TRUE(k.steps.empty());
    // Not in the file: the values the class starts with.
    EXPECT_EQ(k.count, -1);
    EXPECT_EQ(k.label, "unset");
    EXPECT_EQ(k.names, std::vector<std::string>{"unset"});
    EXPECT_EQ(k.offset, (Vec2{-1, -1}));
}

TEST_F(SceneFileTest, EachClassHasItsOwnFields) {
    writeScene("Fields", R"({"nodes": [{"name": "a", "components": [
        {"type": "Ticker", "step": 4}, {"type": "AllKinds", "count": 9}
    ]}]})");
    ASSERT_TRUE(world().loadSceneNow("Fields"));
    Node& a = *world().find("a");
    EXPECT_EQ(a.get<Ticker>()->step, 4);
    EXPECT_EQ(a.get<AllKinds>()->count, 9);

    // "count" was accepted for AllKinds just above, so its refusal here shows that field names are
    // looked up per component class. The message also lists the fields Ticker does have.
    writeScene("Wrong", R"({"nodes": [{"name": "a", "components": [{"type": "Ticker", "count": 4}]}]})");
    world().loadScene("Wrong");
    // The load was only queued, so the error is looked for after the frame in which it is carried
    // out.
    fx.step();
    EXPECT_TRUE(fx.logged(LogLevel::Error, "Ticker has no field \"count\" (fields: step)"));
}

TEST_F(SceneFileTest, EngineComponentsTakeTheirFieldsFromTheFile) {
    writeScene("Engine", R"({"nodes": [{"name": "plate", "components": [
        {"type": "SpriteRenderer", "sprite": "dish/done", "color": [1, 1, 1, 0.5],
         "sortingLayer": "UI", "orderInLayer": 3},
        {"type": "BoxCollider", "size": [2, 1.2]}
    ]}]})");
    ASSERT_TRUE(world().loadSceneNow("Engine"));
    Node& plate = *world().find("plate");
    const SpriteRenderer& sprite = *plate.get<SpriteRenderer>();
    EXPECT_EQ(sprite.sprite(), fx.assets.sprite("dish/done"));
    EXPECT_FLOAT_EQ(sprite.color().a, 0.5f);
    EXPECT_EQ(sprite.sortingLayer(), "UI");
    EXPECT_EQ(sprite.orderInLayer(), 3);
    EXPECT_EQ(plate.get<BoxCollider>()->size, (Vec2{2, 1.2f}));
}

// --- node references ----------------------------------------------------------------------

struct ReferenceCase {
    const char* what;
    const char* reference;
    // The parent's name tells apart nodes that share a name, such as the two "tray" nodes.
    const char* expectedParent; // the referenced node's parent name, "" for a root
    const char* expectedName;
};

TEST_F(SceneFileTest, ReferencesResolveByUniqueNameOrByPath) {
    // Two "tray"s (under Tray and under Shelf), one "cup" deep down, an inactive "spare", and
    // an inner "Tray" that a path starting with "Tray" must pass over for the root.
    const char* scene = R"({"nodes": [
        {"name": "holder", "components": [{"type": "AllKinds", "buddy": %REF%}]},
        {"name": "Tray", "children": [{"name": "tray"}]},
        {"name": "Room", "children": [{"name": "Shelf", "children": [
            {"name": "tray", "children": [{"name": "cup"}]},
            {"name": "spare", "active": false}]}, {"name": "Tray"}]}
    ]})";
    const ReferenceCase cases[] = {
        {"a unique name anywhere", "cup", "tray", "cup"},
        {"an inactive node", "spare", "Shelf", "spare"},
        {"a path from a root", "Tray/tray", "Tray", "tray"},
        {"a path from a unique inner node", "Shelf/tray", "Shelf", "tray"},
        {"a long path", "Room/Shelf/tray/cup", "tray", "cup"},
        {"a root by name", "Room", "", "Room"},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = scene;
        // The placeholder is five characters long and stands without quotes in the JSON, so the
        // quotes are added here. Each case starts from a fresh copy of the scene, so the
        // placeholder is there to be found every time.
        text.replace(text.find("%REF%"), 5, "\"" + std::string(c.reference) + "\"");
        writeScene("Refs", text);
        ASSERT_TRUE(world().loadSceneNow("Refs"));
        Node* target = world().find("holder")->get<AllKinds>()->buddy.get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name(), c.expectedName);
        // A root has no parent to ask for a name, so it is compared as empty text, as in the
        // "Room" case.
        EXPECT_EQ(target->parent() ? target->parent()->name() : "", c.expectedParent);
    }
}

TEST_F(SceneFileTest, AReferenceEmptiesWhenItsNodeIsDestroyed) {
    writeScene("Gone", R"({"nodes": [
        {"name": "holder", "components": [{"type": "AllKinds", "buddy": "other", "objects": ["other"]}]},
        {"name": "other"}]})");
    ASSERT_TRUE(world().loadSceneNow("Gone"));
    const AllKinds& k = *world().find("holder")->get<AllKinds>();
    // Only the referenced node goes. The holder stays, so the reference k remains valid for the
    // checks after the step.
    world().find("other")->destroy();
    fx.step();
    EXPECT_FALSE(k.buddy);
    // The list keeps its entry, and only the handle in it turns empty. Code that walks such a list
    // has to test each handle.
    EXPECT_FALSE(k.objects[0]);
}

// --- lifecycle ------------------------------------------------------------------------------

TEST_F(SceneFileTest, AwakeRunsAfterTheWholeSceneIsBuiltAndFilled) {
    // "first" precedes "last" in the file, so waking each node as soon as it was built would leave
    // both of its lookups empty.
    writeScene("Awake", R"({"nodes": [
        {"name": "first", "components": [{"type": "AwakeProbe", "buddy": "last", "lookFor": "last"}]},
        {"name": "hidden", "active": false, "components": [{"type": "AwakeProbe"}]},
        {"name": "last"}]})");
    ASSERT_TRUE(world().loadSceneNow("Awake"));
    const AwakeProbe& first = *world().find("first")->get<AwakeProbe>();
    EXPECT_EQ(first.awakeCalls, 1);
    EXPECT_EQ(first.buddyAtAwake, world().find("last")); // its field was already filled
    EXPECT_EQ(first.foundAtAwake, world().find("last")); // the later node already existed

    Node& hidden = *world().sceneRoots()[1];
    EXPECT_EQ(hidden.get<AwakeProbe>()->awakeCalls, 0); // inactive: wakes when activated
    // Activation wakes the component within this call: the count is already 1 with no frame
    // stepped in between.
    hidden.setActive(true);
    EXPECT_EQ(hidden.get<AwakeProbe>()->awakeCalls, 1);
}

TEST_F(SceneFileTest, ADisabledComponentIsAddedDisabled) {
    writeScene("Off", R"({"nodes": [{"name": "a", "components": [
        {"type": "Ticker", "enabled": false, "step": 2}, {"type": "Ticker", "enabled": true}
    ]}]})");
    ASSERT_TRUE(world().loadSceneNow("Off"));
    // Both components are of the same type, so they are taken from the node's list, which follows
    // the file's order, rather than by type. The casts below rely on the scene adding nothing but
    // Tickers.
    std::vector<Component*> components = world().find("a")->components();
    ASSERT_EQ(components.size(), 2u);
    auto& off = static_cast<Ticker&>(*components[0]);
    auto& on = static_cast<Ticker&>(*components[1]);
    fx.step(3);
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(off.step, 2);
    EXPECT_EQ(off.awakes, 1); // it wakes with its node, like every component of an active node
    EXPECT_EQ(off.starts, 0);
    EXPECT_EQ(off.updates, 0);
    // Three frames give three updates, so an enabled component is updated from its first frame on.
    EXPECT_EQ(on.updates, 3);

    off.setEnabled(true);
    fx.step();
    // The start held back while it was disabled happens in the first enabled frame, and that same
    // frame also brings the first update.
    EXPECT_EQ(off.starts, 1);
    EXPECT_EQ(off.updates, 1);
}

TEST_F(SceneFileTest, SceneFileLoadsHappenAtTheEndOfTheFrame) {
    writeScene("One", R"({"nodes": [{"name": "one"}]})");
    writeScene("Two", R"({"nodes": [{"name": "two"}]})");
    ASSERT_TRUE(world().loadSceneNow("One"));
    // A true result means the request was accepted, not that the scene has changed: "one" can
    // still be found until the step ends the frame.
    EXPECT_TRUE(world().loadScene("Two"));
    EXPECT_NE(world().find("one"), nullptr);
    fx.step();
    EXPECT_EQ(world().find("one"), nullptr);
    EXPECT_NE(world().find("two"), nullptr);
    EXPECT_EQ(world().currentSceneName(), "Two");
}

// Read ahead (a loading screen's quiet frames), the change builds what was read then, once.
TEST_F(SceneFileTest, AScenePreparedAheadIsBuiltFromWhatWasReadThen) {
    writeScene("One", R"({"nodes": [{"name": "one"}]})");
    writeScene("Two", R"({"nodes": [{"name": "two", "children": [{"name": "inner"}]}]})");
    ASSERT_TRUE(world().loadSceneNow("One"));
    world().prepareScene("Two");
    // Overwrites the file after it was read ahead. The two versions have different node names, so
    // the checks can tell which reading was built.
    writeScene("Two", R"({"nodes": [{"name": "changed"}]})");
    EXPECT_TRUE(world().loadScene("Two"));
    fx.step();
    ASSERT_NE(world().find("two"), nullptr);
    EXPECT_EQ(world().find("two")->child(0)->name(), "inner");
    EXPECT_EQ(world().find("one"), nullptr);

    ASSERT_TRUE(world().loadSceneNow("Two"));
    EXPECT_NE(world().find("changed"), nullptr) << "a later load reads the file again";
    world().prepareScene("One");
    ASSERT_TRUE(world().loadSceneNow("Two"));
    EXPECT_NE(world().find("changed"), nullptr) << "another scene's reading is not used";
}

// The loading screen's reading: the document it read once is what the change builds.
TEST_F(SceneFileTest, AScenePreparedFromItsDocumentIsBuiltFromThatDocument) {
    writeScene("One", R"({"nodes": [{"name": "one"}]})");
    writeScene("Two", R"({"nodes": [{"name": "fromTheFile"}]})");
    ASSERT_TRUE(world().loadSceneNow("One"));
    world().prepareScene(
        "Two", nlohmann::json::parse(R"({"nodes": [{"name": "read", "children": [{"name": "inner"}]}]})"));
    ASSERT_TRUE(world().loadSceneNow("Two"));
    ASSERT_NE(world().find("read"), nullptr);
    EXPECT_EQ(world().find("read")->child(0)->name(), "inner");
    EXPECT_EQ(world().find("fromTheFile"), nullptr);
    // Only a scene file's name is prepared, whatever the document.
    world().prepareScene("Missing", nlohmann::json::parse(R"({"nodes": [{"name": "ghost"}]})"));
    EXPECT_FALSE(world().loadSceneNow("Missing"));
    EXPECT_EQ(world().find("ghost"), nullptr);
}

TEST_F(SceneFileTest, OnlyPlainNamesBelowTheScenesFolderAreScenes) {
    writeScene("Real", R"({"nodes": []})");
    // Gives "../outside" a real file to point at, so that its refusal below comes from the form of
    // the name and not from a missing file.
    fx.writeAsset("outside.json", R"({"nodes": []})");
    EXPECT_TRUE(world().sceneExists("Real"));
    for (const char* name : {"../outside", "scenes/Real", "", ".hidden", "Real.json", "Missing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(world().sceneExists(name));
        EXPECT_FALSE(world().loadScene(name));
    }
    // The error is already logged with no frame stepped, so unknown names are turned down in the
    // loadScene call itself.
    EXPECT_TRUE(fx.logged(LogLevel::Error, "unknown scene \"../outside\""));
}

// --- button bindings ------------------------------------------------------------------------

TEST_F(SceneFileTest, ButtonBindingsCallTheNamedMethodOfTheTargetsComponent) {
    // Every binding leaves a different number in the counter's list, so one comparison checks
    // which bindings ran, with which argument and in which order.
    writeScene("Buttons", R"({"nodes": [
        {"name": "Station", "components": [{"type": "Counter"}]},
        {"name": "cover", "components": [
            {"type": "BoxCollider", "size": [2, 2]},
            {"type": "Button",
             "onPress": [{"target": "Station", "component": "Counter", "method": "pick", "arg": 1}],
             "onClick": [{"target": "Station", "component": "Counter", "method": "tap"},
                         {"target": "Station", "component": "Counter", "method": "pick", "arg": 7}],
             "onRelease": [{"target": "Station", "component": "Counter", "method": "pick", "arg": 2}]}
        ]}]})");
    ASSERT_TRUE(world().loadSceneNow("Buttons"));
    fx.step();
    fx.pointer(true, {0, 0});
    // Press and release each get a frame of their own, so the button sees the pointer go down
    // before it sees it come up.
    fx.step();
    fx.pointer(false, {0, 0});
    fx.step();
    const Counter& counter = *world().find("Station")->get<Counter>();
    // The press gives 1. On letting go, the release binding runs before the click ones and gives
    // 2, then the click bindings run in file order: tap, which records -1, and pick with 7.
    EXPECT_EQ(counter.calls, (std::vector<int>{1, 2, -1, 7}));
}

TEST_F(SceneFileTest, ABindingWhoseTargetHasGoneDoesNothing) {
    writeScene("Orphan", R"({"nodes": [
        {"name": "Station", "components": [{"type": "Counter"}]},
        {"name": "cover", "components": [
            {"type": "BoxCollider", "size": [2, 2]},
            {"type": "Button", "onClick": [{"target": "Station", "component": "Counter", "method": "tap"}]}
        ]}]})");
    ASSERT_TRUE(world().loadSceneNow("Orphan"));
    // Removes the component but keeps its node, so the binding still has a target node and only
    // the component to call is gone.
    world().find("Station")->get<Counter>()->remove();
    fx.step();
    fx.pointer(true, {0, 0});
    fx.step();
    fx.pointer(false, {0, 0});
    fx.step(); // nothing to call, and nothing breaks
    EXPECT_EQ(world().find("Station")->components().size(), 0u);
}

} // namespace
} // namespace lg::test
