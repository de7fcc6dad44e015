/*
 * Finds registered component types by name or from a live component, and their fields and methods
 * by name; a failed search gives nullptr.
 */
#include "engine/scene/ComponentRegistry.h"

namespace lg {

const FieldInfo* ComponentType::field(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(const std::string& methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
    // Taken through a reference to a polymorphic class, typeid gives the object's actual class,
    // not Component.
    const std::type_info& cls = typeid(component);
    auto it = typeNames_.find(std::type_index(cls));
    if (it == typeNames_.end()) return nullptr;
    const ComponentType* type = find(it->second);
    // If classes A and B register the same name in turn, A still maps to that name but the entry
    // holds B, so A yields nullptr.
    return type && *type->cppType == cls ? type : nullptr;
}

} // namespace lg
