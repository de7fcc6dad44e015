#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <string>
#include <variant>
#include <vector>

namespace lg {

struct ComponentType;

// A node of the scene file, by its index in ParsedScene::nodes; -1 is an empty slot.
struct NodeRef {
    int index = -1;
};

// A checked field value. The alternative matches the field's FieldKind, so it can be
// written straight to the field's address (NodeRef becomes a NodeHandle once built).
using FieldValue = std::variant<int, float, bool, std::string, Vec2, Vec3, Color, NodeRef, const Sprite*,
                                std::vector<int>, std::vector<float>, std::vector<std::string>,
                                std::vector<NodeRef>, std::vector<const Sprite*>>;

struct ParsedField {
    const FieldInfo* info;
    FieldValue value;
};

enum class ButtonEvent { Click, Press, Release };

// A button listener: the method of the first component of a type on the target node.
struct ParsedBinding {
    ButtonEvent event;
    NodeRef target;
    std::string componentType;
    MethodInfo method;
    int arg = 0;
};

struct ParsedComponent {
    const ComponentType* type;
    bool enabled = true;
    std::vector<ParsedField> fields;
    std::vector<ParsedBinding> bindings; // only on buttons
};

struct ParsedNode {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1, 1, 1};
    int parent = -1; // index in ParsedScene::nodes, -1 for a root
    std::vector<ParsedComponent> components;
};

// A scene file that passed every check. Nodes are in depth-first order, so a parent always
// comes before its children and siblings keep their file order. The type and field
// pointers point into the registry it was checked against; build it before changing that.
struct ParsedScene {
    std::string path;
    std::string name;
    std::vector<ParsedNode> nodes;
};

} // namespace lg
