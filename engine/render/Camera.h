#pragma once

#include "engine/core/Math.h"

namespace lg {

// The main camera: orthographic, y up, 5 world units from the centre to the top edge; the
// visible width follows the screen's aspect (clamped to 4:3 .. 21:9).
class Camera {
public:
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    float halfHeight() const { return halfHeight_; }
    void setHalfHeight(float h) { halfHeight_ = h; }
    float aspect() const;
    Vec2 center() const { return center_; }
    void setCenter(Vec2 c) { center_ = c; }
    Rect visibleRect() const;
    // Screen pixels (origin top-left) to world units at depth 0, and back.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

private:
    int width_ = 1280, height_ = 720;
    float halfHeight_ = 5;
    Vec2 center_{};
};

} // namespace lg
