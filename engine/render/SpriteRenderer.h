#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"

#include <string>

namespace lg {

struct Sprite;

// Draws one sprite at its node, tinted by `color`, in a sorting layer and order.
class SpriteRenderer : public Component {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void describe(FieldList<SpriteRenderer>& f);

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* sprite) { sprite_ = sprite; }
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const std::string& sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }
    int orderInLayer() const { return order_; }
    void setOrderInLayer(int order) { order_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    // Optional size override in world units (0: the sprite's own size).
    Vec2 size() const;
    void setSize(Vec2 s) { size_ = s; }
    // Sprites sharing a material name share its texture offset (scrolling backgrounds).
    const std::string& material() const { return material_; }

    // Axis-aligned world box of the drawn quad.
    Rect worldBounds() const;

private:
    const Sprite* sprite_ = nullptr;
    Color color_{};
    std::string sortingLayer_ = "Default";
    int order_ = 0;
    bool flipX_ = false;
    Vec2 size_{0, 0};
    std::string material_;
};

} // namespace lg
