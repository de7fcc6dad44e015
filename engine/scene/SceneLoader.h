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
    bool exists(const std::string& name) const override;
    // parse(), then a builder that instantiates what was parsed.
    Result<Builder> prepare(const std::string& name) const override;
    std::string pathOf(const std::string& name) const;
    // nullptr and `error` set to "FILE: PLACE: what is wrong" when the file is unusable.
    std::shared_ptr<const ParsedScene> parse(const std::string& name, std::string& error) const;
    // Builds the parsed scene as new roots of the current scene and fills every field.
    // Does not wake components; the world does that after.
    void instantiate(const ParsedScene& scene) const;

  private:
    Result<std::shared_ptr<const ParsedScene>> read(const std::string& name) const;

    World& world_;
};

} // namespace lg
