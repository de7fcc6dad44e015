#pragma once

#include "engine/core/Math.h"

namespace lg {

// The main camera: orthographic, y up, 5 world units from the centre to the top edge; the
// visible width follows the screen's aspect (clamped to 4:3 .. 21:9).
//
// The visible rect is the area the layout may rely on. A screen outside the clamped range
// still shows it whole, fitted by its height or width, and shows the world beyond it on the
// other axis (above and below on a squarer screen, left and right on a wider one).
class Camera {
  public:
    static constexpr float kMinAspect = 4.0f / 3.0f;
    static constexpr float kMaxAspect = 21.0f / 9.0f;

    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    float halfHeight() const { return halfHeight_; }
    void setHalfHeight(float h) { halfHeight_ = h; }
    float aspect() const;
    Vec2 center() const { return center_; }
    void setCenter(Vec2 c) { center_ = c; }
    Rect visibleRect() const;
    // World units from the centre to the top edge of the whole screen (at least halfHeight).
    float screenHalfHeight() const;
    // Screen pixels (origin top-left) to world units at depth 0, and back.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

  private:
    float pixelsPerUnit() const;

    int width_ = 1280, height_ = 720;
    float halfHeight_ = 5;
    Vec2 center_{};
};

} // namespace lg
