#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace lg {

// Shared materials by name. Every sprite renderer naming the same material shows its texture
// shifted by the material's main-texture offset, so changing it scrolls them all together.
// The offset is in texture widths and heights, y up like the world (0, 0 until set).
class Materials {
  public:
    Vec2 offset(std::string_view material) const;
    void setOffset(const std::string& material, Vec2 offset);

  private:
    std::map<std::string, Vec2, std::less<>> offsets_;
};

} // namespace lg
