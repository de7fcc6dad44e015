/*
 * Turns a sprite, or a plain coloured rectangle, into one quad of a DrawList. draw() has the
 * assets ready the texture and skips art still on its way, then appendQuads() joins texture
 * coordinates, tint and shine with the corners from worldCorners(). Nothing computed is kept, so a
 * changed field or node shows at the next draw.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/Assets.h"
#include "engine/render/Materials.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace lg {

void SpriteRenderer::describe(FieldList<SpriteRenderer>& f) {
    f.field("sprite", &SpriteRenderer::sprite_);
    f.field("color", &SpriteRenderer::color_);
    f.field("sortingLayer", &SpriteRenderer::sortingLayer_);
    f.field("orderInLayer", &SpriteRenderer::order_);
    f.field("flipX", &SpriteRenderer::flipX_);
    f.field("size", &SpriteRenderer::size_);
    f.field("material", &SpriteRenderer::material_);
}

Vec2 SpriteRenderer::size() const {
    // One non-zero side takes the whole override: {2, 0} has no height, and appendQuads() then
    // adds nothing.
    if (size_.x != 0 || size_.y != 0) return size_;
    return sprite_ ? sprite_->size : Vec2{};
}

Vec2 SpriteRenderer::pivot() const {
    return sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f};
}

QuadCorners SpriteRenderer::worldCorners() const {
    Vec2 s = size();
    Vec2 p = pivot();
    float left = -p.x * s.x, right = (1 - p.x) * s.x;
    float bottom = -p.y * s.y, top = (1 - p.y) * s.y;
    // With pivot 0.25 and width 4, -1..3 becomes -3..1. This only moves the quad; appendQuads()
    // swaps u to mirror the picture.
    if (flipX_) { // mirrored about the pivot
        float mirroredLeft = -right;
        right = -left;
        left = mirroredLeft;
    }
    Affine m = node().worldMatrix();
    return {m.apply({left, bottom}), m.apply({right, bottom}), m.apply({right, top}), m.apply({left, top})};
}

Rect SpriteRenderer::worldBounds() const {
    QuadCorners c = worldCorners();
    // Starts from a corner, since a zero box would stretch the bounds to the world origin.
    Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        r.minX = std::min(r.minX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxX = std::max(r.maxX, p.x);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

bool SpriteRenderer::draw(DrawList& list, const Context& context) const {
    if (sprite_) {
        context.assets.texture(*sprite_);
        // Art still downloading is left out rather than drawn as a white box.
        if (context.assets.arriving(*sprite_)) return true;
    }
    appendQuads(list, context.shine, context.assets.materials().offset(material_));
    return true;
}

void SpriteRenderer::appendQuads(DrawList& list, float shine, Vec2 uvOffset) const {
    Vec2 s = size();
    if (s.x == 0 || s.y == 0) return;
    UvRect uv;
    platform::TextureId texture = 0;
    if (sprite_) {
        uv = {sprite_->u0, sprite_->v0, sprite_->u1, sprite_->v1};
        texture = sprite_->texture;
    }
    uv.u0 += uvOffset.x;
    uv.u1 += uvOffset.x;
    // v grows downwards but the offset is y up, hence the minus.
    uv.v0 -= uvOffset.y;
    uv.v1 -= uvOffset.y;
    if (flipX_) std::swap(uv.u0, uv.u1);
    list.addQuad(texture, worldCorners(), uv, color_, shine);
}

} // namespace lg
