/*
 * Resolves a node reference, either a bare name or a slash-separated path, to an index into the
 * parsed nodes. The constructor sorts the indices into roots and children per parent; resolve then
 * picks a starting node and goes down one child per step. A name that matches no node or several
 * gives -1 and a message in problem.
 */
#include "engine/scene/NodeLookup.h"

#include "engine/core/InQuotes.h"

#include <algorithm>

namespace lg {

namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t begin = 0;
    while (true) {
        std::size_t slash = path.find('/', begin);
        // On the last step slash is npos, and substr cuts the oversized length to the end of the
        // path. A doubled, leading or trailing slash gives an empty step.
        steps.push_back(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos) return steps;
        begin = slash + 1;
    }
}

} // namespace

// A negative parent marks a root; other values must be valid indices into nodes. The child lists
// are sized beforehand, so a child may come before its parent.
NodeLookup::NodeLookup(const std::vector<ParsedNode>& nodes) : nodes_(nodes), children_(nodes.size()) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        int parent = nodes[i].parent;
        if (parent < 0)
            roots_.push_back(static_cast<int>(i));
        else
            children_[static_cast<std::size_t>(parent)].push_back(static_cast<int>(i));
    }
}

int NodeLookup::resolve(std::string_view reference, std::string& problem) const {
    if (reference.empty()) {
        problem = "empty node reference";
        return -1;
    }
    std::vector<std::string_view> steps = splitPath(reference);
    if (std::ranges::any_of(steps, [](std::string_view s) { return s.empty(); })) {
        problem = "path " + inQuotes(reference) + " has an empty step";
        return -1;
    }
    // A bare name must be unique among all nodes, even if one of the matches is a root.
    if (steps.size() == 1) return uniqueNamed(reference, problem);

    int index = pathStart(steps[0], problem);
    // Stops at the first failed step, so problem keeps that step's message.
    for (std::size_t i = 1; i < steps.size() && index >= 0; ++i) {
        // The steps are views into reference, so pointer distance gives the length of the path
        // walked. For "Canvas/Panel/Icon" at i = 2 it is 12, which makes soFar "Canvas/Panel".
        auto soFarLength =
            static_cast<std::size_t>(steps[i - 1].data() + steps[i - 1].size() - reference.data());
        std::string_view soFar = reference.substr(0, soFarLength);
        index = onlyChild(index, steps[i], soFar, problem);
    }
    return index;
}

int NodeLookup::uniqueNamed(std::string_view name, std::string& problem) const {
    int found = -1;
    int count = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].name != name) continue;
        found = static_cast<int>(i);
        ++count;
    }
    if (count == 1) return found;
    problem = count == 0 ? "no node named " + inQuotes(name)
                         : inQuotes(name) + " names " + std::to_string(count) +
                               " nodes; use a path such as \"Parent/" + std::string(name) + "\"";
    return -1;
}

// A single root of that name wins even when deeper nodes share it. With no such root, the path may
// start at any node whose name is unique.
int NodeLookup::pathStart(std::string_view name, std::string& problem) const {
    auto named = [&](int i) { return nodes_[static_cast<std::size_t>(i)].name == name; };
    auto count = std::ranges::count_if(roots_, named);
    if (count == 1) return *std::ranges::find_if(roots_, named);
    if (count > 1) {
        problem = std::to_string(count) + " roots are named " + inQuotes(name);
        return -1;
    }
    return uniqueNamed(name, problem);
}

int NodeLookup::onlyChild(int parent, std::string_view name, std::string_view pathSoFar,
                          std::string& problem) const {
    const std::vector<int>& kids = children_[static_cast<std::size_t>(parent)];
    auto named = [&](int i) { return nodes_[static_cast<std::size_t>(i)].name == name; };
    // Counting first tells a missing child from an ambiguous one; siblings may share a name as
    // long as no path goes through it.
    auto count = std::ranges::count_if(kids, named);
    if (count == 1) return *std::ranges::find_if(kids, named);
    problem = count == 0 ? inQuotes(pathSoFar) + " has no child named " + inQuotes(name)
                         : inQuotes(pathSoFar) + " has " + std::to_string(count) + " children named " +
                               inQuotes(name);
    return -1;
}

} // namespace lg
