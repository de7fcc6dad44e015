#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace lg {

class World;

// Scenes the world builds that are not registered in code: the scene layer reads them from
// files.
class SceneSource {
  public:
    using Builder = std::function<void(World&)>;

    virtual ~SceneSource() = default;
    virtual bool exists(const std::string& name) const = 0;
    // Checks the whole scene before anything is built: a builder of it, or what is wrong
    // (the file and the place).
    virtual Result<Builder> prepare(const std::string& name) const = 0;
    // The same from the file's document, read already (a loading screen reads it once for the
    // scene's art and its checks, in frames of their own).
    virtual Result<Builder> prepare(const std::string& name, const nlohmann::json& document) const = 0;
};

} // namespace lg
