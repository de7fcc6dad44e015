#pragma once

#include "engine/core/Result.h"
#include "engine/scene/NodeLookup.h"
#include "engine/scene/ParsedScene.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class Assets;
class ComponentRegistry;

// Checks the text of one scene file against the registered component types and the assets
// (sprites, sorting layers) and turns it into a ParsedScene. The format is docs/scene-format.md.
class SceneParser {
  public:
    SceneParser(std::string path, const ComponentRegistry& registry, const Assets& assets);

    // The checked scene, or the error at PATH and PLACE, where PLACE is line:column for a
    // syntax error and a JSON pointer otherwise.
    Result<std::shared_ptr<ParsedScene>> parse(const std::string& text);
    // The same from the text's document (its syntax checked already).
    Result<std::shared_ptr<ParsedScene>> parseDocument(const nlohmann::json& document);

  private:
    using json = nlohmann::json;
    struct ComponentList {
        const json* list = nullptr;
        std::string place;
    };

    void readScene(const json& root);
    void readNodeList(const json& list, const std::string& place, int parent);
    void readNode(const json& node, const std::string& place, int parent);

    void readComponents(std::size_t nodeIndex);
    ParsedComponent readComponent(const json& source, const std::string& place) const;
    void readField(ParsedComponent& component, const std::string& key, const json& value,
                   const std::string& place) const;
    void readBindings(std::size_t nodeIndex);
    ParsedBinding readBinding(ButtonEvent event, const json& source, const std::string& place) const;
    void checkTargetHasComponent(NodeRef target, const std::string& typeName, const std::string& place) const;

    FieldValue readValue(FieldKind kind, const json& value, const std::string& place) const;
    NodeRef readNodeRef(const json& value, const std::string& place) const;
    const Sprite* readSprite(const json& value, const std::string& place) const;
    void checkSortingLayer(const FieldInfo& field, const FieldValue& value, const std::string& place) const;

    std::string path_;
    const ComponentRegistry& registry_;
    const Assets& assets_;
    std::shared_ptr<ParsedScene> scene_;
    std::vector<ComponentList> componentLists_; // one per parsed node
    std::optional<NodeLookup> lookup_;
};

} // namespace lg
