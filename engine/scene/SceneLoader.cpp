/*
 * Turns a scene name, or a JSON document given under a name, into nodes and components of the
 * world. A name is checked and made into a path, the text goes through SceneParser, and the
 * resulting ParsedScene is held by a shared pointer inside the returned builder. Nothing in the
 * world changes until that builder runs instantiate(), which first creates the nodes with their
 * components and then fills in fields and button listeners. The parsed scene is read by node index
 * throughout, so the list of built nodes must keep the order of ParsedScene::nodes.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Files.h"
#include "engine/core/InQuotes.h"
#include "engine/core/World.h"
#include "engine/render/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ParsedScene.h"
#include "engine/scene/SceneParser.h"
#include "engine/ui/Button.h"

#include <type_traits>

namespace lg {

namespace {

// A scene name is a file name below scenes/, never a path out of it.
bool isPlainName(const std::string& name) {
    // Refusing a leading dot rules out ".." as well as dot files; "level.1" passes, "sub/level"
    // does not.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

NodeHandle handleOf(NodeRef ref, const std::vector<Node*>& built) {
    return ref.index < 0 ? NodeHandle() : NodeHandle(built[static_cast<std::size_t>(ref.index)]);
}

// Gathers lambdas into one overload set for std::visit. Where a plain lambda and the generic one
// match equally well, the plain one wins, which is how node references avoid the straight copy in
// writeField.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
// Older compilers (clang 14, Emscripten's) do not deduce an aggregate's arguments without a guide.
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// The address is untyped, so each cast relies on the parser having picked the alternative that
// fits the field's kind. A wrong pairing would write one type over another.
void writeField(Component& component, const ParsedField& field, const std::vector<Node*>& built) {
    void* address = field.info->address(component);
    std::visit(
        Overloaded{
            [&](NodeRef ref) { *static_cast<NodeHandle*>(address) = handleOf(ref, built); },
            [&](const std::vector<NodeRef>& refs) {
                auto& handles = *static_cast<std::vector<NodeHandle>*>(address);
                // The component may have filled the list with defaults; the file's list replaces
                // them, as assignment does for the other kinds.
                handles.clear();
                for (NodeRef ref : refs)
                    handles.push_back(handleOf(ref, built));
            },
            [&](const auto& value) { *static_cast<std::remove_cvref_t<decltype(value)>*>(address) = value; },
        },
        field.value);
}

// Resolves the target component when fired, so a listener outliving it does nothing.
Button::Listener listenerFor(const ParsedBinding& binding, const std::vector<Node*>& built) {
    // Everything is captured by value, so the listener does not depend on the ParsedScene after
    // the build.
    return [target = handleOf(binding.target, built), type = binding.componentType, method = binding.method,
            arg = binding.arg] {
        Node* node = target.get();
        if (!node) return;
        const ComponentRegistry& registry = node->world().registry();
        for (Component* component : node->components()) {
            const ComponentType* componentType = registry.typeOf(*component);
            if (!componentType || componentType->name != type) continue;
            // The first component with a matching type name gets the call. Returning at once also
            // means the loop never goes on over a component list that the method may have changed.
            method.call(*component, arg);
            return;
        }
    };
}

void bind(Button& button, const ParsedBinding& binding, const std::vector<Node*>& built) {
    Button::Listener listener = listenerFor(binding, built);
    switch (binding.event) {
    case ButtonEvent::Click:
        button.addClickListener(std::move(listener));
        break;
    case ButtonEvent::Press:
        button.addPressListener(std::move(listener));
        break;
    case ButtonEvent::Release:
        button.addReleaseListener(std::move(listener));
        break;
    }
}

void fillComponents(const ParsedNode& parsed, const std::vector<Component*>& components,
                    const std::vector<Node*>& built) {
    for (std::size_t i = 0; i < parsed.components.size(); ++i) {
        const ParsedComponent& source = parsed.components[i];
        Component& component = *components[i];
        for (const ParsedField& field : source.fields)
            writeField(component, field, built);
        // The parser only gives bindings to components of the Button class.
        for (const ParsedBinding& binding : source.bindings)
            bind(static_cast<Button&>(component), binding, built);
        // Done after the fields and listeners are in place. A true value is not applied, so the
        // component then keeps the state it was created with.
        if (!source.enabled) component.setEnabled(false);
    }
}

} // namespace

SceneLoader::SceneLoader(World& world) : world_(world) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::exists(const std::string& name) const {
    return isPlainName(name) && isFile(pathOf(name));
}

std::string SceneLoader::pathOf(const std::string& name) const {
    return world_.assets().root() + "/scenes/" + name + ".json";
}

Result<std::string> SceneLoader::fileOf(const std::string& name) const {
    // pathOf() joins whatever it is given, so the name has to be checked before it.
    if (!isPlainName(name))
        return Error{inQuotes(name), "", "not a scene name (a file name below scenes/, without .json)"};
    return pathOf(name);
}

Result<std::shared_ptr<const ParsedScene>> SceneLoader::parse(const std::string& name) const {
    Result<std::string> path = fileOf(name);
    if (!path) return path.error();
    Result<std::string> text = readWholeFile(*path);
    if (!text) return text.error();
    Result<std::shared_ptr<ParsedScene>> parsed =
        SceneParser(*path, world_.registry(), world_.assets()).parse(*text);
    if (!parsed) return parsed.error();
    return std::shared_ptr<const ParsedScene>(std::move(*parsed));
}

Result<SceneSource::Builder> SceneLoader::prepare(const std::string& name) const {
    return builderOf(parse(name));
}

// The document replaces the file's content, and the file need not exist. The name is still
// checked, since its path labels any error.
Result<SceneSource::Builder> SceneLoader::prepare(const std::string& name,
                                                  const nlohmann::json& document) const {
    Result<std::string> path = fileOf(name);
    if (!path) return path.error();
    Result<std::shared_ptr<ParsedScene>> parsed =
        SceneParser(*path, world_.registry(), world_.assets()).parseDocument(document);
    if (!parsed) return parsed.error();
    return builderOf(std::shared_ptr<const ParsedScene>(std::move(*parsed)));
}

Result<SceneSource::Builder> SceneLoader::builderOf(Result<std::shared_ptr<const ParsedScene>> scene) const {
    if (!scene) return scene.error();
    // The builder shares ownership of the parsed scene but holds a bare pointer to this loader,
    // which must outlive it. Nodes go into world_; the World argument is ignored.
    return Builder([this, parsed = *scene](World&) { instantiate(*parsed); });
}

void SceneLoader::instantiate(const ParsedScene& scene) const {
    std::vector<Node*> built;
    std::vector<std::vector<Component*>> components;
    for (const ParsedNode& parsed : scene.nodes) {
        // A parent comes earlier in the list than its children, so its entry in built is already
        // there.
        Node& node = parsed.parent < 0
                         ? world_.createNode(parsed.name)
                         : built[static_cast<std::size_t>(parsed.parent)]->createChild(parsed.name);
        node.setTag(parsed.tag);
        node.setActive(parsed.active);
        node.setLocalPosition(parsed.position);
        node.setLocalRotation(parsed.rotation);
        node.setLocalScale(parsed.scale);
        built.push_back(&node);
        components.emplace_back();
        for (const ParsedComponent& component : parsed.components)
            components.back().push_back(&component.type->addTo(node));
    }
    // A second pass is needed because a field may refer to a later node: if node 0 names node 5,
    // built[5] must exist by then.
    for (std::size_t i = 0; i < scene.nodes.size(); ++i)
        fillComponents(scene.nodes[i], components[i], built);
}

} // namespace lg
