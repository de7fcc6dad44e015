#pragma once

#include "engine/core/NodeHandle.h"

#include <cstdint>

namespace lg {

class Component;

using ComponentId = std::uint64_t;

// The live component with that id on the handle's node, or nullptr (Node.cpp).
Component* findComponent(const NodeHandle& node, ComponentId id);

// A weak reference to a component, kept across frames: empty once the component has been
// removed or its node has gone (or is being destroyed). Reads like a pointer.
template <class T = Component> class ComponentHandle {
  public:
    ComponentHandle() = default;
    ComponentHandle(const T* component) // NOLINT(google-explicit-constructor)
        : node_(component ? &component->node() : nullptr), id_(component ? component->id() : 0) {}

    T* get() const { return static_cast<T*>(findComponent(node_, id_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ComponentId id() const { return id_; }

  private:
    NodeHandle node_;
    ComponentId id_ = 0;
};

} // namespace lg
