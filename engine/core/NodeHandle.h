#pragma once

#include <cstdint>

namespace lg {

class Node;
class World;

using NodeId = std::uint64_t;

// A weak reference to a node: resolves to nullptr once the node is gone or going.
class NodeHandle {
  public:
    NodeHandle() = default;
    NodeHandle(const Node* node); // NOLINT(google-explicit-constructor): handles read like pointers
    Node* get() const;
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    NodeId id() const { return id_; }
    bool operator==(const NodeHandle& o) const { return id_ == o.id_ && world_ == o.world_; }

  private:
    World* world_ = nullptr;
    NodeId id_ = 0;
};

} // namespace lg
