/*
 * Feeds broken scene files to the loader and checks that each gives an error line of file, place
 * and problem, and that nothing of the file is built. A table of bad scenes drives two tests: one
 * loads each file at the end of a frame, the other parses both the text and its ready-made JSON
 * document and compares the errors. Further tests cover loading at once, reading ahead, the column
 * count, the fallback scene and use of the loader by itself. Each test starts with a small valid
 * scene loaded, so a refusal has something to leave in place.
 */
#include "engine/core/JsonSyntax.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ParsedScene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneParser.h"
#include "tests/engine/scene/SceneTestComponents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lg::test {
namespace {

// The place has two forms. A syntax error is given as line:column, counted from 1, as there is no
// document yet; a fault in a document that could be read is given as a path of keys and list
// indexes, counted from 0, and "/" is the document itself.
struct BadScene {
    const char* what;
    std::string json;
    const char* place;   // where the loader says the problem is
    const char* problem; // a part of what it says is wrong
};

// One node "n" holding the given component, then "other" and a "Tray/tray".
std::string withComponent(const std::string& component) {
    // The component is the first of the first node, so its field x is reported at
    // /nodes/0/components/0/x. The other nodes give references something to find: "other" by its
    // name, "tray" also by the path Tray/tray.
    return R"({"nodes": [{"name": "n", "components": [)" + component +
           R"(]}, {"name": "other"}, {"name": "Tray", "children": [{"name": "tray"}]}]})";
}

// Each entry is written to give one error line, which is what the tests count; a new entry is
// picked up by both tests that walk the table.
const std::vector<BadScene>& badScenes() {
    // The columns can be counted out. In the trailing comma case the stray "}" is the 14th
    // character. For the number 1e400 column 39 is where the number begins. In the nesting case
    // the object is level 1 and the list of nodes, at column 11, is level 2, so column 74 opens
    // level 65, the first beyond the limit of 64.
    static const std::vector<BadScene> cases = {
        // syntax
        {"a missing colon", "{\n  \"nodes\" []\n}", "2:11", "syntax error"},
        {"a trailing comma", R"({"nodes": [],})", "1:14", "syntax error"},
        {"an empty file", "", "1:1", "syntax error"},
        {"a number too large for a double", R"({"nodes": [{"name": "n", "position": [1e400, 0]}]})", "1:39",
         "number overflow parsing '1e400'"},
        {"nesting past the limit", "{\"nodes\": [" + std::string(100000, '['), "1:74",
         "nested deeper than 64 levels"},
        {"a long key, cut in the message", R"({"nodes": [], ")" + std::string(500, 'k') + R"(": 1})",
         "/kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...",
         "unknown scene key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\""},
        // shape of the scene and its nodes
        {"a scene that is a list", "[]", "/", "a scene must be an object"},
        {"no nodes", R"({"name": "x"})", "/", "scene without \"nodes\""},
        {"an unknown scene key", R"({"nodes": [], "camera": 1})", "/camera", "unknown scene key \"camera\""},
        {"nodes not a list", R"({"nodes": {}})", "/nodes", "expected a list of nodes"},
        {"a node without a name", R"({"nodes": [{"tag": "x"}]})", "/nodes/0", "node without \"name\""},
        {"an empty name", R"({"nodes": [{"name": ""}]})", "/nodes/0/name", "empty node name"},
        {"a slash in a name", R"({"nodes": [{"name": "a/b"}]})", "/nodes/0/name", "contains \"/\""},
        {"an unknown node key", R"({"nodes": [{"name": "a", "colour": 1}]})", "/nodes/0/colour",
         "unknown node key \"colour\""},
        {"a deep unknown node key", R"({"nodes": [{"name": "a", "children": [{"name": "b", "x": 1}]}]})",
         "/nodes/0/children/0/x", "unknown node key \"x\""},
        {"a bad position", R"({"nodes": [{"name": "a", "position": [1]}]})", "/nodes/0/position",
         "expected [x, y] or [x, y, z], found a list of 1"},
        {"a bad rotation", R"({"nodes": [{"name": "a", "rotation": "left"}]})", "/nodes/0/rotation",
         "expected a number (z) or [x, y, z]"},
        {"a bad scale element", R"({"nodes": [{"name": "a", "scale": [1, "2"]}]})", "/nodes/0/scale/1",
         "expected a number, found \"2\""},
        {"a bad active flag", R"({"nodes": [{"name": "a", "active": 1}]})", "/nodes/0/active",
         "expected true or false, found 1"},
        // components and fields
        {"an unknown type", withComponent(R"({"type": "Grill"})"), "/nodes/0/components/0/type",
         "unknown component type \"Grill\""},
        {"a component without a type", withComponent(R"({"count": 1})"), "/nodes/0/components/0",
         "component without \"type\""},
        {"an unknown field", withComponent(R"({"type": "AllKinds", "colour": 1})"),
         "/nodes/0/components/0/colour", "AllKinds has no field \"colour\" (fields: count, speed"},
        {"a bad enabled flag", withComponent(R"({"type": "AllKinds", "enabled": "no"})"),
         "/nodes/0/components/0/enabled", "expected true or false"},
        {"a float for an int", withComponent(R"({"type": "AllKinds", "count": 2.0})"),
         "/nodes/0/components/0/count", "expected an integer, found 2.0"},
        {"an int out of range", withComponent(R"({"type": "AllKinds", "count": 3000000000})"),
         "/nodes/0/components/0/count", "integer out of range"},
        {"a float out of range", withComponent(R"({"type": "AllKinds", "speed": 1e300})"),
         "/nodes/0/components/0/speed", "number out of range"},
        {"a string for a bool", withComponent(R"({"type": "AllKinds", "loop": "yes"})"),
         "/nodes/0/components/0/loop", "expected true or false"},
        {"a number for a string", withComponent(R"({"type": "AllKinds", "label": 4})"),
         "/nodes/0/components/0/label", "expected a string, found 4"},
        {"a short vec2", withComponent(R"({"type": "AllKinds", "offset": [1]})"),
         "/nodes/0/components/0/offset", "expected [x, y]"},
        {"a long vec3", withComponent(R"({"type": "AllKinds", "target": [1, 2, 3, 4]})"),
         "/nodes/0/components/0/target", "expected [x, y] or [x, y, z]"},
        {"a two-channel colour", withComponent(R"({"type": "AllKinds", "tint": [1, 1]})"),
         "/nodes/0/components/0/tint", "expected [r, g, b] or [r, g, b, a]"},
        {"a bad list element", withComponent(R"({"type": "AllKinds", "steps": [1, "two"]})"),
         "/nodes/0/components/0/steps/1", "expected an integer"},
        {"a list that is not one", withComponent(R"({"type": "AllKinds", "names": "a"})"),
         "/nodes/0/components/0/names", "expected a list"},
        {"an unknown sprite", withComponent(R"({"type": "AllKinds", "art": "dish/burnt"})"),
         "/nodes/0/components/0/art", "unknown sprite \"dish/burnt\""},
        {"an unknown sprite in a list",
         withComponent(R"({"type": "AllKinds", "frames": ["dish/raw", "dish/gone"]})"),
         "/nodes/0/components/0/frames/1", "unknown sprite \"dish/gone\""},
        {"an unknown sorting layer", withComponent(R"({"type": "AllKinds", "sortingLayer": "Top"})"),
         "/nodes/0/components/0/sortingLayer", "unknown sorting layer \"Top\" (layers: Back, Default, UI)"},
        {"an unknown ...SortingLayer",
         withComponent(R"({"type": "AllKinds", "shadowSortingLayer": "Under"})"),
         "/nodes/0/components/0/shadowSortingLayer", "unknown sorting layer \"Under\""},
        // node references
        {"a missing reference", withComponent(R"({"type": "AllKinds", "buddy": "ghost"})"),
         "/nodes/0/components/0/buddy", "no node named \"ghost\""},
        {"an ambiguous reference",
         R"({"nodes": [{"name": "n", "components": [{"type": "AllKinds", "buddy": "twin"}]},
                       {"name": "twin"}, {"name": "A", "children": [{"name": "twin"}]}]})",
         "/nodes/0/components/0/buddy", "\"twin\" names 2 nodes; use a path"},
        {"a path to a missing child", withComponent(R"({"type": "AllKinds", "buddy": "Tray/cup"})"),
         "/nodes/0/components/0/buddy", "\"Tray\" has no child named \"cup\""},
        {"a path with an empty step", withComponent(R"({"type": "AllKinds", "buddy": "Tray//tray"})"),
         "/nodes/0/components/0/buddy", "has an empty step"},
        {"a missing reference in a list",
         withComponent(R"({"type": "AllKinds", "objects": ["other", null, "nobody"]})"),
         "/nodes/0/components/0/objects/2", "no node named \"nobody\""},
        {"a number for a reference", withComponent(R"({"type": "AllKinds", "buddy": 3})"),
         "/nodes/0/components/0/buddy", "expected a node name, a path or null"},
        // button bindings
        {"a binding to a missing component",
         withComponent(R"({"type": "Button", "onClick": [{"target": "other", "component": "Counter",
                          "method": "tap"}]})"),
         "/nodes/0/components/0/onClick/0/component", "node \"other\" has no Counter component"},
        {"a binding to an unknown method",
         R"({"nodes": [{"name": "n", "components": [{"type": "Counter"}, {"type": "Button",
             "onPress": [{"target": "n", "component": "Counter", "method": "jump"}]}]}]})",
         "/nodes/0/components/1/onPress/0/method", "Counter has no method \"jump\" (methods: tap, pick)"},
        {"a binding without its arg",
         R"({"nodes": [{"name": "n", "components": [{"type": "Counter"}, {"type": "Button",
             "onClick": [{"target": "n", "component": "Counter", "method": "pick"}]}]}]})",
         "/nodes/0/components/1/onClick/0", "Counter.pick takes an int; give it an \"arg\""},
        {"a binding with an unwanted arg",
         R"({"nodes": [{"name": "n", "components": [{"type": "Counter"}, {"type": "Button",
             "onClick": [{"target": "n", "component": "Counter", "method": "tap", "arg": 1}]}]}]})",
         "/nodes/0/components/1/onClick/0/arg", "Counter.tap takes no argument"},
        {"a binding to no target",
         R"({"nodes": [{"name": "n", "components": [{"type": "Button",
             "onClick": [{"target": null, "component": "Counter", "method": "tap"}]}]}]})",
         "/nodes/0/components/0/onClick/0/target", "a binding needs a target node"},
        {"an unknown binding key",
         R"({"nodes": [{"name": "n", "components": [{"type": "Counter"}, {"type": "Button",
             "onClick": [{"target": "n", "component": "Counter", "method": "tap", "delay": 1}]}]}]})",
         "/nodes/0/components/1/onClick/0/delay", "unknown binding key \"delay\""},
        {"bindings on a component that is not a button",
         withComponent(R"({"type": "Counter", "onClick": []})"), "/nodes/0/components/0/onClick",
         "Counter has no field \"onClick\""},
    };
    return cases;
}

// A current scene ("Good", with its node "keep"), then the broken file on top of it.
class SceneErrors : public SceneFileTest {
  protected:
    SceneErrors() {
        writeScene("Good", R"({"nodes": [{"name": "keep"}]})");
        // A constructor can't use a fatal assertion, so a failure here is only recorded and the
        // test goes on.
        EXPECT_TRUE(world().loadSceneNow("Good"));
    }
    std::vector<std::string> errorLines() const {
        std::vector<std::string> lines;
        // Keeps the order of the log and leaves out lines of other levels, so a warning or a note
        // wouldn't upset the counts below.
        for (const LogLine& line : fx.logLines)
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(SceneErrors, EveryProblemNamesTheFileAndThePlaceAndTheSceneIsRefused) {
    for (const BadScene& c : badScenes()) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each case, so the one line counted below belongs to it and not to
        // an earlier file.
        fx.logLines.clear();
        // The same name is written over each time, so the loader must read the file again rather
        // than keep an earlier result.
        writeScene("Bad", c.json);
        EXPECT_TRUE(world().loadScene("Bad")); // the file exists; its checks run at the end of the frame
        fx.step();
        std::vector<std::string> errors = errorLines();
        ASSERT_EQ(errors.size(), 1u);
        // The closing colon and space are part of the comparison: without them /nodes/0 would also
        // match an error at /nodes/0/name.
        const std::string prefix = scenePath("Bad") + ": " + c.place + ": ";
        EXPECT_EQ(errors[0].substr(0, prefix.size()), prefix) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        // Nothing of the broken file was built; the current scene goes on.
        EXPECT_EQ(world().currentSceneName(), "Good");
        // A single root shows that no node of the bad file was added beside "keep".
        ASSERT_EQ(world().sceneRoots().size(), 1u);
        EXPECT_EQ(world().sceneRoots()[0]->name(), "keep");
    }
}

TEST_F(SceneErrors, ABrokenFileLoadedAtOnceIsRefusedToo) {
    writeScene("Bad", withComponent(R"({"type": "AllKinds", "buddy": "ghost"})"));
    // Loaded at once, the file is refused in the return value and no frame has to run. The check
    // after it compares the whole log line, not just its parts.
    EXPECT_FALSE(world().loadSceneNow("Bad"));
    EXPECT_EQ(errorLines(), std::vector<std::string>{
                                scenePath("Bad") + ": /nodes/0/components/0/buddy: no node named \"ghost\""});
    // find() and the list of roots must agree on the node, so the old scene is still whole in
    // both.
    EXPECT_EQ(world().find("keep"), world().sceneRoots()[0].get());
}

TEST_F(SceneErrors, ABrokenFileReadAheadIsReportedWhenItIsLoaded) {
    writeScene("Bad", "[");
    // Reading ahead logs nothing for a broken or a missing file; the fault is reported when the
    // scene is really asked for, which may never happen.
    world().prepareScene("Bad");
    world().prepareScene("Missing");
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(world().loadSceneNow("Bad"));
    ASSERT_EQ(errorLines().size(), 1u);
    // rfind with position 0 tests for a prefix: the line must start with the file's path.
    EXPECT_EQ(errorLines()[0].rfind(scenePath("Bad") + ": ", 0), 0u) << errorLines()[0];
    EXPECT_EQ(world().currentSceneName(), "Good");
}

// A loading screen reads a file once and checks its document in a later frame: the same
// problem at the same place, and nothing kept, so the load reports it as ever.
TEST_F(SceneErrors, AProblemIsTheSameCheckedFromTheFilesDocument) {
    for (const BadScene& c : badScenes()) {
        nlohmann::json document;
        // parseJson gives a true value when it fails, so the cases placed by line and column are
        // passed over and those placed by a path remain.
        if (parseJson(c.json, document)) continue; // a syntax error: no document to check
        SCOPED_TRACE(c.what);
        fx.logLines.clear();
        // One parser serves both calls, and its file path is what both errors begin with; the
        // descriptions must then match word for word.
        SceneParser parser(scenePath("Bad"), fx.registry, world().assets());
        const auto fromText = parser.parse(c.json);
        const auto fromDocument = parser.parseDocument(document);
        ASSERT_FALSE(fromText);
        ASSERT_FALSE(fromDocument);
        EXPECT_EQ(fromDocument.error().describe(), fromText.error().describe());

        writeScene("Bad", c.json);
        // Handing over the document logs nothing; the load that follows must report the very line
        // the parser gave for the text.
        world().prepareScene("Bad", document);
        EXPECT_TRUE(errorLines().empty());
        EXPECT_FALSE(world().loadSceneNow("Bad"));
        ASSERT_EQ(errorLines().size(), 1u);
        EXPECT_EQ(errorLines()[0], fromText.error().describe());
        EXPECT_EQ(world().currentSceneName(), "Good");
    }
}

TEST_F(SceneErrors, SyntaxErrorsCountColumnsInCharacters) {
    // "é" is two bytes; the column of the stray "]" counts it once.
    writeScene("Bad", "{\"nodes\": [{\"name\": \"é\"]}");
    EXPECT_FALSE(world().loadSceneNow("Bad"));
    ASSERT_EQ(errorLines().size(), 1u);
    // Counted in characters the stray bracket is the 24th; counted in bytes it would be the 25th,
    // as the two-byte letter lies before it.
    const std::string prefix = scenePath("Bad") + ": 1:24: ";
    EXPECT_EQ(errorLines()[0].substr(0, prefix.size()), prefix);
}

// A screen the game only passes through ("Loading") must not be where a broken file leaves it.
TEST_F(SceneErrors, AFailedChangeGoesToTheFallbackSceneAfterItsErrorLine) {
    writeScene("Menu", R"({"nodes": [{"name": "menu"}]})");
    writeScene("Loading", R"({"nodes": [{"name": "loading"}]})");
    writeScene("Empty", "");
    // The fallback is named before the failing change. With none set, as in the tests above, a
    // refused file leaves the current scene in place, which here would be "Loading".
    world().setFallbackScene("Menu");
    ASSERT_TRUE(world().loadSceneNow("Loading"));
    fx.logLines.clear();
    // An empty file exists, so the request is accepted; reading it fails during the step, which
    // logs the error and also brings in the fallback.
    EXPECT_TRUE(world().loadScene("Empty"));
    fx.step();
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{scenePath("Empty") +
                                       ": 1:1: syntax error while parsing value - unexpected end "
                                       "of input; expected '[', '{', or a literal"});
    EXPECT_EQ(world().currentSceneName(), "Menu");
    EXPECT_NE(world().find("menu"), nullptr);
    // Stranded is for a world whose fallback failed as well, so a fallback that loads leaves it
    // false.
    EXPECT_FALSE(world().stranded());

    // A scene whose file is missing altogether goes the same way.
    ASSERT_TRUE(world().loadSceneNow("Loading"));
    fx.logLines.clear();
    // A file that isn't there is refused at the call, so this returns false, yet after the next
    // step the world has still moved to the fallback.
    EXPECT_FALSE(world().loadScene("Gone"));
    fx.step();
    EXPECT_EQ(errorLines(), std::vector<std::string>{"unknown scene \"Gone\""});
    EXPECT_EQ(world().currentSceneName(), "Menu");
    EXPECT_FALSE(world().stranded());
}

TEST_F(SceneErrors, AFallbackThatFailsToLoadTooStrandsTheWorld) {
    writeScene("Loading", R"({"nodes": [{"name": "loading"}]})");
    // The fallback file is broken as well, so there is no scene left to go to.
    writeScene("Menu", "{");
    writeScene("Bad", "[");
    world().setFallbackScene("Menu");
    ASSERT_TRUE(world().loadSceneNow("Loading"));
    fx.logLines.clear();
    EXPECT_TRUE(world().loadScene("Bad"));
    fx.step();
    EXPECT_TRUE(world().stranded());
    ASSERT_EQ(errorLines().size(), 2u);
    // Each file is one character long, and the error lies just past it, at column 2. The lines
    // come in the order of the attempts: the scene asked for, then the fallback.
    EXPECT_EQ(errorLines()[0].rfind(scenePath("Bad") + ": 1:2: ", 0), 0u) << errorLines()[0];
    EXPECT_EQ(errorLines()[1].rfind(scenePath("Menu") + ": 1:2: ", 0), 0u) << errorLines()[1];
    EXPECT_EQ(world().currentSceneName(), "Loading") << "nothing was built of either file";
}

TEST_F(SceneErrors, AFileThatCannotBeReadOrANameThatIsAPathIsReported) {
    // Used by itself the loader gives its error back in the result, and the caller reads it from
    // there.
    SceneLoader loader(world());
    Result<std::shared_ptr<const ParsedScene>> missing = loader.parse("Missing");
    ASSERT_FALSE(missing);
    // There is no line or path to name when the file can't be read, so the description has the
    // file and the problem alone.
    EXPECT_EQ(missing.error().describe(), scenePath("Missing") + ": cannot read the file");
    Result<std::shared_ptr<const ParsedScene>> path = loader.parse("../Good");
    ASSERT_FALSE(path);
    // A name with a path in it is refused as a name, even though a scene "Good" exists.
    EXPECT_NE(path.error().what.find("not a scene name"), std::string::npos) << path.error().describe();
    Result<std::shared_ptr<const ParsedScene>> good = loader.parse("Good");
    ASSERT_TRUE(good) << good.error().describe();
    EXPECT_NE(*good, nullptr);
}

} // namespace
} // namespace lg::test
