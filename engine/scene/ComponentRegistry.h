#pragma once

#include "engine/core/Fields.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace lg {

struct ComponentType {
    std::string name;
    std::function<Component&(Node&)> addTo;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The C++ class registered under this name.
    const std::type_info* cppType = nullptr;

    const FieldInfo* field(const std::string& fieldName) const;
    const MethodInfo* method(const std::string& methodName) const;
};

// Every component class a scene file may name. The engine registers its built-ins
// (registerEngineComponents); the game registers its own at start-up.
class ComponentRegistry {
  public:
    template <class T> void add() {
        FieldList<T> list;
        T::describe(list);
        ComponentType type;
        type.name = T::kTypeName;
        type.addTo = [](Node& n) -> Component& { return n.addComponent<T>(); };
        type.fields = list.fields();
        type.methods = list.methods();
        type.cppType = &typeid(T);
        typeNames_[std::type_index(typeid(T))] = type.name;
        types_[type.name] = std::move(type);
    }
    const ComponentType* find(const std::string& name) const;
    // The registered type a live component is an instance of, or nullptr.
    const ComponentType* typeOf(const Component& component) const;

  private:
    std::map<std::string, ComponentType> types_;
    // Registered names by C++ class, so a live component can be named. A name registered
    // again for another class leaves a stale entry here; typeOf checks cppType.
    std::map<std::type_index, std::string> typeNames_;
};

void registerEngineComponents(ComponentRegistry& registry);

} // namespace lg
