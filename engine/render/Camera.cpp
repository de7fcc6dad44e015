/*
 * Maps between world units and screen pixels for an orthographic view. One scale, worked out
 * afresh from the screen size, the half height and the clamped aspect, serves both directions, so
 * screenToWorld and worldToScreen undo each other. Nothing is cached: a change to any of those
 * values counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace lg {

void Camera::setScreenSize(int width, int height) {
    // A minimised window reports nothing; keep the last real size.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

float Camera::aspect() const {
    float screen = static_cast<float>(width_) / static_cast<float>(height_);
    return std::clamp(screen, kMinAspect, kMaxAspect);
}

Rect Camera::visibleRect() const {
    float halfWidth = halfHeight_ * aspect();
    return {center_.x - halfWidth, center_.y - halfHeight_, center_.x + halfWidth, center_.y + halfHeight_};
}

// The scale that fits the visible rect into the screen.
float Camera::pixelsPerUnit() const {
    // The smaller scale keeps the whole visible rect on screen. At 1000x1000 with a half height of
    // 5 the aspect clamps to 4:3, so byHeight is 100, byWidth is 75 and the width decides;
    // screenHalfHeight then gives about 6.67.
    float byHeight = static_cast<float>(height_) / (2 * halfHeight_);
    float byWidth = static_cast<float>(width_) / (2 * halfHeight_ * aspect());
    return std::min(byHeight, byWidth);
}

float Camera::screenHalfHeight() const {
    return static_cast<float>(height_) / (2 * pixelsPerUnit());
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    float scale = pixelsPerUnit();
    // Screen y grows downwards and world y upwards, so x is added and y subtracted.
    return {center_.x + (screen.x - static_cast<float>(width_) * 0.5f) / scale,
            center_.y - (screen.y - static_cast<float>(height_) * 0.5f) / scale};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    float scale = pixelsPerUnit();
    return {static_cast<float>(width_) * 0.5f + (world.x - center_.x) * scale,
            static_cast<float>(height_) * 0.5f - (world.y - center_.y) * scale};
}

} // namespace lg
