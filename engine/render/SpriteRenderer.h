#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <string>

namespace lg {

struct Sprite;

// Draws one sprite at its node, tinted by `color`, in a sorting layer and order. Without a
// sprite but with a size it draws a plain rectangle of the colour (panels, dimming).
class SpriteRenderer : public Drawable {
  public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void describe(FieldList<SpriteRenderer>& f);

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* sprite) { sprite_ = sprite; }
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const std::string& sortingLayer() const override { return sortingLayer_; }
    void setSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }
    int orderInLayer() const override { return order_; }
    void setOrderInLayer(int order) { order_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    // Optional size override in world units (0: the sprite's own size).
    Vec2 size() const;
    void setSize(Vec2 s) { size_ = s; }
    // Where the node sits in the quad, 0..1 from its bottom-left corner.
    Vec2 pivot() const;
    // Sprites sharing a material name share its texture offset (scrolling backgrounds).
    const std::string& material() const { return material_; }
    void setMaterial(std::string material) { material_ = std::move(material); }

    // The drawn quad in world units (empty when there is nothing to draw: all corners at the
    // node's position).
    QuadCorners worldCorners() const;
    // Axis-aligned world box of the drawn quad.
    Rect worldBounds() const;

    // Adds the quad; uvOffset is the material's texture offset (y up).
    void appendQuads(DrawList& list, float shine, Vec2 uvOffset) const;
    // With the shine and the offset of its material.
    bool draw(DrawList& list, const Context& context) const override;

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
