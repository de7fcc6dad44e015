/*
 * Checks a scene's JSON and turns it into a ParsedScene, stopping at the first problem. The work
 * goes in three passes over shared state: readNode() lists all nodes and remembers where their
 * component lists are, readComponents() fills in typed fields, and readBindings() attaches button
 * listeners. The order matters, because a field may name any node in the file and a binding may
 * need any node's components. Helpers report trouble by throwing Failure through fail(), and
 * parseDocument() catches it and returns an Error. The place string passed down through the calls
 * is a JSON pointer to the value being read.
 */
#include "engine/scene/SceneParser.h"

#include "engine/core/InQuotes.h"
#include "engine/core/JsonSyntax.h"
#include "engine/render/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <typeinfo>

namespace lg {

namespace {

using json = nlohmann::json;

// Thrown inside the parser at the first problem; parse() turns it into the error text.
struct Failure {
    // Where the problem is, as a JSON pointer such as "/nodes/0/name".
    std::string place;
    std::string what;
};

// Does not return, so the readers can use a value right after its check without an else branch.
[[noreturn]] void fail(const std::string& place, const std::string& what) {
    throw Failure{place, what};
}

// Names from a file may be as long as the file; a message shows the start.
std::string quotedShort(std::string_view text) {
    return inQuotes(shortened(text));
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// JSON pointer of an object member; "~" and "/" in keys are escaped as pointers want.
std::string member(const std::string& place, std::string_view key) {
    // With place "/nodes/0", the key "a/b" gives "/nodes/0/a~1b". The key is shortened before it
    // is escaped, so an escape pair is never cut in half.
    std::string out = place + "/";
    for (char c : shortened(key)) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string element(const std::string& place, std::size_t index) {
    return place + "/" + std::to_string(index);
}

// What a wrong value was, for "expected X, found Y".
std::string found(const json& value) {
    // Lists and objects are named by kind, as writing them out could put a large part of the file
    // into the message.
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return shortened(value.dump());
}

// The object must already be known to be a JSON object. Refusing unknown keys turns a misspelt
// optional key into an error rather than a silently kept default.
void checkKeys(const json& object, const std::string& place, const std::vector<std::string>& known,
               std::string_view what) {
    for (const auto& item : object.items()) {
        if (std::ranges::find(known, item.key()) != known.end()) continue;
        fail(member(place, item.key()), "unknown " + std::string(what) + " key " + quotedShort(item.key()) +
                                            " (known: " + joined(known) + ")");
    }
}

int readInt(const json& value, const std::string& place) {
    // A number written with a fraction, such as 3.0, is a float to the JSON library and is refused
    // even though its value is whole.
    if (!value.is_number_integer()) fail(place, "expected an integer, found " + found(value));
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as a
    // signed 64-bit number would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) fail(place, "integer out of range");
        return static_cast<int>(u);
    }
    auto s = value.get<std::int64_t>();
    // Checked in 64 bits, before narrowing: -2147483648 is accepted and -2147483649 is refused.
    if (s < INT_MIN || s > INT_MAX) fail(place, "integer out of range");
    return static_cast<int>(s);
}

float readFloat(const json& value, const std::string& place) {
    if (!value.is_number()) fail(place, "expected a number, found " + found(value));
    auto f = static_cast<float>(value.get<double>());
    // The test comes after narrowing to float, because 1e39 is finite as a double but becomes
    // infinity as a float.
    if (!std::isfinite(f)) fail(place, "number out of range");
    return f;
}

bool readBool(const json& value, const std::string& place) {
    if (!value.is_boolean()) fail(place, "expected true or false, found " + found(value));
    return value.get<bool>();
}

std::string readString(const json& value, const std::string& place) {
    if (!value.is_string()) fail(place, "expected a string, found " + found(value));
    return value.get<std::string>();
}

// A list of minCount..maxCount numbers, such as [x, y] or [r, g, b, a].
std::vector<float> readFloats(const json& value, const std::string& place, std::size_t minCount,
                              std::size_t maxCount, std::string_view shape) {
    // The length is checked here so that callers can index the result up to minCount without
    // looking. For a list of the wrong length the message adds its size, as in "found a list of
    // 1".
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        fail(place, "expected " + std::string(shape) + ", found " + found(value) +
                        (value.is_array() ? " of " + std::to_string(value.size()) : ""));
    std::vector<float> out;
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(readFloat(value[i], element(place, i)));
    return out;
}

Vec2 readVec2(const json& value, const std::string& place) {
    std::vector<float> f = readFloats(value, place, 2, 2, "[x, y]");
    return {f[0], f[1]};
}

// The default z differs by use: 0 for positions and Vec3 fields, 1 for scale, where 0 would
// flatten the node.
Vec3 readVec3(const json& value, const std::string& place, float defaultZ) {
    std::vector<float> f = readFloats(value, place, 2, 3, "[x, y] or [x, y, z]");
    return {f[0], f[1], f.size() == 3 ? f[2] : defaultZ};
}

Color readColor(const json& value, const std::string& place) {
    std::vector<float> f = readFloats(value, place, 3, 4, "[r, g, b] or [r, g, b, a]");
    // Three numbers mean an opaque colour. The components are checked for being finite floats, not
    // for a range.
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

// Each element is read with its own place, so an error points at the element, not the list. One
// bad element fails the whole list; an empty list gives an empty vector.
template <class T, class ReadElement>
std::vector<T> readList(const json& value, const std::string& place, ReadElement readElement) {
    if (!value.is_array()) fail(place, "expected a list, found " + found(value));
    std::vector<T> out;
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(readElement(value[i], element(place, i)));
    return out;
}

// "rotation": z, or [x, y, z] in degrees.
Vec3 readRotation(const json& value, const std::string& place) {
    // A single number turns about z: 90 becomes {0, 0, 90}. In list form all three angles are
    // required, unlike a position, which may leave out z.
    if (value.is_number()) return {0, 0, readFloat(value, place)};
    if (!value.is_array()) fail(place, "expected a number (z) or [x, y, z], found " + found(value));
    std::vector<float> f = readFloats(value, place, 3, 3, "a number (z) or [x, y, z]");
    return {f[0], f[1], f[2]};
}

// "scale": s (uniform), [x, y] or [x, y, z].
Vec3 readScale(const json& value, const std::string& place) {
    // A scale of 2 becomes {2, 2, 2}, while [2, 3] becomes {2, 3, 1}.
    if (value.is_number()) {
        float s = readFloat(value, place);
        return {s, s, s};
    }
    return readVec3(value, place, 1);
}

// Null means the key is absent. A key whose value is JSON null still gives a pointer, so callers
// can tell the two apart. The pointer leads into the document and is good as long as that is
// unchanged.
const json* memberOrNull(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string readNodeName(const json& node, const std::string& place) {
    const json* name = memberOrNull(node, "name");
    if (!name) fail(place, "node without \"name\"");
    std::string text = readString(*name, member(place, "name"));
    if (text.empty()) fail(member(place, "name"), "empty node name");
    if (text.find('/') != std::string::npos)
        fail(member(place, "name"),
             "node name " + quotedShort(text) + " contains \"/\", which separates path steps");
    return text;
}

// A key that is absent leaves ParsedNode's default in place: zero position and rotation, and a
// scale of 1.
void readTransform(ParsedNode& node, const json& source, const std::string& place) {
    if (const json* p = memberOrNull(source, "position"))
        node.position = readVec3(*p, member(place, "position"), 0);
    if (const json* r = memberOrNull(source, "rotation"))
        node.rotation = readRotation(*r, member(place, "rotation"));
    if (const json* s = memberOrNull(source, "scale")) node.scale = readScale(*s, member(place, "scale"));
}

// These lists must name every key that the readers below look up, or checkKeys() refuses it first.
// Components have no such list, since their keys come from the registered fields of their type.
const std::vector<std::string> kSceneKeys{"name", "nodes"};
const std::vector<std::string> kNodeKeys{"name",     "tag",   "active",     "position",
                                         "rotation", "scale", "components", "children"};
const std::vector<std::string> kBindingKeys{"target", "component", "method", "arg"};

struct EventKey {
    const char* key;
    ButtonEvent event;
};
constexpr std::array<EventKey, 3> kEventKeys{
    {{"onClick", ButtonEvent::Click}, {"onPress", ButtonEvent::Press}, {"onRelease", ButtonEvent::Release}}};

bool isButton(const ComponentType& type) {
    // Compares the exact class, so a type derived from Button does not count and its event keys
    // are treated as ordinary fields. SceneLoader casts a component with bindings to Button on the
    // strength of this test. cppType must be set, as ComponentRegistry::add() does.
    return *type.cppType == typeid(Button);
}

bool isEventKey(std::string_view key) {
    return std::ranges::any_of(kEventKeys, [&](const EventKey& e) { return key == e.key; });
}

// String fields that name a sorting layer: "sortingLayer" and any "...SortingLayer".
bool namesSortingLayer(const FieldInfo& field) {
    // The suffix starts with a capital S, so it matches "trailSortingLayer" but not plain
    // "sortingLayer", which needs its own comparison.
    constexpr std::string_view suffix = "SortingLayer";
    return field.kind == FieldKind::String && (field.name == "sortingLayer" || field.name.ends_with(suffix));
}

template <class Named> std::vector<std::string> namesOf(const std::vector<Named>& items) {
    std::vector<std::string> names;
    for (const Named& item : items)
        names.push_back(item.name);
    return names;
}

} // namespace

SceneParser::SceneParser(std::string path, const ComponentRegistry& registry, const Assets& assets)
    : path_(std::move(path)), registry_(registry), assets_(assets) {}

Result<std::shared_ptr<ParsedScene>> SceneParser::parse(const std::string& text) {
    json root;
    // A syntax error is returned from here; Failure is used for problems in the content of
    // well-formed JSON.
    if (std::optional<JsonSyntaxError> error = parseJson(text, root))
        return Error{path_, error->place(), error->problem};
    return parseDocument(root);
}

Result<std::shared_ptr<ParsedScene>> SceneParser::parseDocument(const json& root) {
    // All working state is set up anew, so nothing from an earlier call on this parser, failed or
    // not, gets into this one.
    scene_ = std::make_shared<ParsedScene>();
    scene_->path = path_;
    componentLists_.clear();
    lookup_.reset();
    // The error is kept until after the clean-up below, so that both outcomes go through it.
    std::optional<Error> error;
    try {
        readScene(root);
    } catch (const Failure& failure) {
        error = Error{path_, failure.place, failure.what};
    }
    componentLists_.clear(); // they point into the parsed document, which is gone
    lookup_.reset();
    if (error) return *error;
    // Hands the scene over and leaves scene_ null, so the parser keeps no share in what the caller
    // now owns.
    return std::exchange(scene_, nullptr);
}

void SceneParser::readScene(const json& root) {
    if (!root.is_object()) fail("/", "a scene must be an object, found " + found(root));
    // The root's place is the empty string, because member() adds the slash: the key "x" gives
    // "/x".
    checkKeys(root, "", kSceneKeys, "scene");
    if (const json* name = memberOrNull(root, "name")) scene_->name = readString(*name, "/name");
    const json* nodes = memberOrNull(root, "nodes");
    if (!nodes) fail("/", "scene without \"nodes\"");
    readNodeList(*nodes, "/nodes", -1);

    // NodeLookup keeps a reference to the node list, so it is made once the list is complete. The
    // passes below add components and bindings to the nodes but no further nodes.
    lookup_.emplace(scene_->nodes);
    for (std::size_t i = 0; i < scene_->nodes.size(); ++i)
        readComponents(i);
    // Bindings last: their targets' components must all be known.
    for (std::size_t i = 0; i < scene_->nodes.size(); ++i)
        readBindings(i);
}

void SceneParser::readNodeList(const json& list, const std::string& place, int parent) {
    if (!list.is_array()) fail(place, "expected a list of nodes, found " + found(list));
    for (std::size_t i = 0; i < list.size(); ++i)
        readNode(list[i], element(place, i), parent);
}

void SceneParser::readNode(const json& source, const std::string& place, int parent) {
    if (!source.is_object()) fail(place, "a node must be an object, found " + found(source));
    checkKeys(source, place, kNodeKeys, "node");
    ParsedNode node;
    node.name = readNodeName(source, place);
    node.parent = parent;
    if (const json* tag = memberOrNull(source, "tag")) node.tag = readString(*tag, member(place, "tag"));
    if (const json* active = memberOrNull(source, "active"))
        node.active = readBool(*active, member(place, "active"));
    readTransform(node, source, place);

    // A node without "components" still gets an entry, with a null list, so that componentLists_
    // and scene_->nodes share their indices.
    ComponentList components;
    if (const json* list = memberOrNull(source, "components")) {
        components = {list, member(place, "components")};
        // Checked in this pass so that the later ones can walk the list without testing it again.
        if (!list->is_array()) fail(components.place, "expected a list of components, found " + found(*list));
    }
    // The index is taken before the node is added, and the node is added before its children are
    // read. That gives the depth-first order: A with child B, followed by C, get 0, 1 and 2, and
    // B's parent is 0.
    int index = static_cast<int>(scene_->nodes.size());
    scene_->nodes.push_back(std::move(node));
    componentLists_.push_back(std::move(components));
    if (const json* children = memberOrNull(source, "children"))
        readNodeList(*children, member(place, "children"), index);
}

void SceneParser::readComponents(std::size_t nodeIndex) {
    const ComponentList& list = componentLists_[nodeIndex];
    if (!list.list) return;
    // Adds one ParsedComponent per list element, in file order. readBindings() relies on this to
    // pair component i with element i of the JSON.
    for (std::size_t i = 0; i < list.list->size(); ++i)
        scene_->nodes[nodeIndex].components.push_back(readComponent((*list.list)[i], element(list.place, i)));
}

ParsedComponent SceneParser::readComponent(const json& source, const std::string& place) const {
    if (!source.is_object()) fail(place, "a component must be an object, found " + found(source));
    const json* typeName = memberOrNull(source, "type");
    if (!typeName) fail(place, "component without \"type\"");
    std::string name = readString(*typeName, member(place, "type"));
    const ComponentType* type = registry_.find(name);
    if (!type) fail(member(place, "type"), "unknown component type " + quotedShort(name));

    ParsedComponent component{type, true, {}, {}};
    // "type" and "enabled" are taken before the fields are looked up, so a registered field of
    // either name could not be set from a file. On a type that is not a button, "onClick" falls
    // through to readField() and fails unless the type has such a field.
    for (const auto& item : source.items()) {
        const std::string& key = item.key();
        std::string valuePlace = member(place, key);
        if (key == "type") continue;
        if (key == "enabled")
            component.enabled = readBool(item.value(), valuePlace);
        else if (isButton(*type) && isEventKey(key))
            continue; // readBindings takes these
        else
            readField(component, key, item.value(), valuePlace);
    }
    return component;
}

// Records just the fields the file gives; the others keep the value the component was created
// with. The stored FieldInfo pointer leads into the registry's type.
void SceneParser::readField(ParsedComponent& component, const std::string& key, const json& value,
                            const std::string& place) const {
    const ComponentType& type = *component.type;
    const FieldInfo* field = type.field(key);
    if (!field) {
        std::vector<std::string> known = namesOf(type.fields);
        fail(place, type.name + " has no field " + quotedShort(key) +
                        (known.empty() ? " (it has none)" : " (fields: " + joined(known) + ")"));
    }
    FieldValue parsed = readValue(field->kind, value, place);
    checkSortingLayer(*field, parsed, place);
    component.fields.push_back({field, std::move(parsed)});
}

void SceneParser::readBindings(std::size_t nodeIndex) {
    const ComponentList& list = componentLists_[nodeIndex];
    if (!list.list) return;
    std::vector<ParsedComponent>& components = scene_->nodes[nodeIndex].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!isButton(*components[i].type)) continue;
        // The same element that readComponent() read; the event keys it passed over are picked up
        // here.
        const json& source = (*list.list)[i];
        std::string place = element(list.place, i);
        for (const EventKey& e : kEventKeys) {
            const json* bindings = memberOrNull(source, e.key);
            if (!bindings) continue;
            std::string listPlace = member(place, e.key);
            if (!bindings->is_array())
                fail(listPlace, "expected a list of bindings, found " + found(*bindings));
            for (std::size_t j = 0; j < bindings->size(); ++j)
                components[i].bindings.push_back(readBinding(e.event, (*bindings)[j], element(listPlace, j)));
        }
    }
}

ParsedBinding SceneParser::readBinding(ButtonEvent event, const json& source,
                                       const std::string& place) const {
    if (!source.is_object()) fail(place, "a binding must be an object, found " + found(source));
    checkKeys(source, place, kBindingKeys, "binding");
    // These checks must come first: indexing a const JSON object with a missing key, as done
    // below, is undefined behaviour in the JSON library.
    for (const char* required : {"target", "component", "method"})
        if (!memberOrNull(source, required)) fail(place, "binding without " + quotedShort(required));

    std::string targetPlace = member(place, "target");
    // readNodeRef() accepts null as an empty slot with index -1, which checkTargetHasComponent()
    // would then use to index the node list.
    if (source["target"].is_null()) fail(targetPlace, "a binding needs a target node");
    NodeRef target = readNodeRef(source["target"], targetPlace);

    std::string componentPlace = member(place, "component");
    std::string typeName = readString(source["component"], componentPlace);
    const ComponentType* type = registry_.find(typeName);
    if (!type) fail(componentPlace, "unknown component type " + quotedShort(typeName));
    checkTargetHasComponent(target, typeName, componentPlace);

    std::string methodPlace = member(place, "method");
    std::string methodName = readString(source["method"], methodPlace);
    const MethodInfo* method = type->method(methodName);
    if (!method) {
        std::vector<std::string> known = namesOf(type->methods);
        fail(methodPlace, typeName + " has no method " + quotedShort(methodName) +
                              (known.empty() ? " (it has none)" : " (methods: " + joined(known) + ")"));
    }

    ParsedBinding binding{event, target, typeName, *method};
    const json* arg = memberOrNull(source, "arg");
    std::string fullName = typeName + "." + methodName;
    // An argument must be given exactly when the method takes one. Otherwise arg stays 0 and the
    // listener still passes it to the call.
    if (method->takesInt && !arg) fail(place, fullName + " takes an int; give it an \"arg\"");
    if (!method->takesInt && arg) fail(member(place, "arg"), fullName + " takes no argument");
    if (arg) binding.arg = readInt(*arg, member(place, "arg"));
    return binding;
}

// Needs the components of all nodes to be read already, and a target that is not empty. It matches
// by registered type name, as the listener does when it looks for the component at the time it
// fires.
void SceneParser::checkTargetHasComponent(NodeRef target, const std::string& typeName,
                                          const std::string& place) const {
    const ParsedNode& node = scene_->nodes[static_cast<std::size_t>(target.index)];
    bool has = std::ranges::any_of(node.components,
                                   [&](const ParsedComponent& c) { return c.type->name == typeName; });
    if (!has) fail(place, "node " + quotedShort(node.name) + " has no " + typeName + " component");
}

// The type returned for each kind decides which alternative the FieldValue holds, and SceneLoader
// casts the field's address to match. A new kind therefore needs a case here, an alternative in
// FieldValue and a field of the corresponding C++ type.
FieldValue SceneParser::readValue(FieldKind kind, const json& value, const std::string& place) const {
    // readList() calls its reader with a value and a place, so the member functions are wrapped to
    // bring the parser along.
    auto nodeRef = [this](const json& v, const std::string& p) { return readNodeRef(v, p); };
    auto sprite = [this](const json& v, const std::string& p) { return readSprite(v, p); };
    switch (kind) {
    case FieldKind::Int:
        return readInt(value, place);
    case FieldKind::Float:
        return readFloat(value, place);
    case FieldKind::Bool:
        return readBool(value, place);
    case FieldKind::String:
        return readString(value, place);
    case FieldKind::Vec2:
        return readVec2(value, place);
    case FieldKind::Vec3:
        return readVec3(value, place, 0);
    case FieldKind::Color:
        return readColor(value, place);
    case FieldKind::Node:
        return readNodeRef(value, place);
    case FieldKind::Sprite:
        return readSprite(value, place);
    case FieldKind::IntList:
        return readList<int>(value, place, readInt);
    case FieldKind::FloatList:
        return readList<float>(value, place, readFloat);
    case FieldKind::StringList:
        return readList<std::string>(value, place, readString);
    case FieldKind::NodeList:
        return readList<NodeRef>(value, place, nodeRef);
    case FieldKind::SpriteList:
        return readList<const Sprite*>(value, place, sprite);
    }
    // Reached when kind matches no case. No return is needed after it, because fail() always
    // throws.
    fail(place, "field of an unknown kind");
}

NodeRef SceneParser::readNodeRef(const json& value, const std::string& place) const {
    // Null is a valid, empty reference with index -1, which becomes an empty NodeHandle when the
    // scene is built.
    if (value.is_null()) return {};
    if (!value.is_string()) fail(place, "expected a node name, a path or null, found " + found(value));
    std::string problem;
    // lookup_ is set by readScene() before any component is read. A name that cannot be resolved
    // comes back as -1, with the reason in problem.
    int index = lookup_->resolve(value.get<std::string>(), problem);
    if (index < 0) fail(place, problem);
    return {index};
}

const Sprite* SceneParser::readSprite(const json& value, const std::string& place) const {
    // Null leaves the field without a sprite, whereas a name the assets do not know is an error.
    if (value.is_null()) return nullptr;
    if (!value.is_string()) fail(place, "expected a sprite name or null, found " + found(value));
    const Sprite* sprite = assets_.sprite(value.get<std::string>());
    if (!sprite) fail(place, "unknown sprite " + quotedShort(value.get<std::string>()));
    return sprite;
}

void SceneParser::checkSortingLayer(const FieldInfo& field, const FieldValue& value,
                                    const std::string& place) const {
    if (!namesSortingLayer(field)) return;
    // The kind test in namesSortingLayer() ensures that the value holds a string, so this get
    // cannot throw.
    const std::string& layer = std::get<std::string>(value);
    // A negative result stands for a layer the assets do not have. Checking it here makes a
    // misspelt layer fail while parsing, with the valid names listed.
    if (assets_.sortingLayer(layer) < 0)
        fail(place, "unknown sorting layer " + quotedShort(layer) +
                        " (layers: " + joined(assets_.sortingLayers()) + ")");
}

} // namespace lg
