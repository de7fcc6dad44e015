#pragma once

#include "engine/scene/ParsedScene.h"

#include <string>
#include <string_view>
#include <vector>

namespace lg {

// Resolves node references among the nodes of one scene file. "name" is the one node of
// that name anywhere in the file. "A/B/C" starts at the root named A (or, when no root has
// that name, at the one node named A) and goes down to the one child of each next name.
class NodeLookup {
  public:
    explicit NodeLookup(const std::vector<ParsedNode>& nodes);

    // The node's index, or -1 with `problem` saying why.
    int resolve(std::string_view reference, std::string& problem) const;

  private:
    int uniqueNamed(std::string_view name, std::string& problem) const;
    int pathStart(std::string_view name, std::string& problem) const;
    int onlyChild(int parent, std::string_view name, std::string_view pathSoFar, std::string& problem) const;

    const std::vector<ParsedNode>& nodes_;
    std::vector<std::vector<int>> children_;
    std::vector<int> roots_;
};

} // namespace lg
