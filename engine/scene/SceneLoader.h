#pragma once

#include "engine/core/SceneSource.h"

#include <memory>
#include <string>

namespace lg {

class World;
struct ParsedScene; // engine/scene/ParsedScene.h

// Reads scene files (assets/scenes/NAME.json). parse() checks the whole file (types, fields,
// values, references) before anything is built, so a bad file never half-replaces a scene.
class SceneLoader : public SceneSource {
  public:
    explicit SceneLoader(World& world);
    ~SceneLoader() override;
    [[nodiscard]] bool exists(const std::string& name) const override;
    // parse(), then a builder that instantiates what was parsed.
    [[nodiscard]] Result<Builder> prepare(const std::string& name) const override;
    [[nodiscard]] Result<Builder> prepare(const std::string& name,
                                          const nlohmann::json& document) const override;
    [[nodiscard]] std::string pathOf(const std::string& name) const;
    // The checked scene, or an Error naming the file and the place when it is unusable.
    [[nodiscard]] Result<std::shared_ptr<const ParsedScene>> parse(const std::string& name) const;
    // Builds the parsed scene as new roots of the current scene and fills every field.
    // Does not wake components; the world does that after.
    void instantiate(const ParsedScene& scene) const;

    World& world_;

  private:
    // The file of a scene's name, or why the name is none.
    Result<std::string> fileOf(const std::string& name) const;
    Result<Builder> builderOf(Result<std::shared_ptr<const ParsedScene>> scene) const;
};

} // namespace lg
