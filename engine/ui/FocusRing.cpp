#include "engine/ui/FocusRing.h"

#include "engine/core/World.h"
#include "engine/render/Assets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lg {

namespace {

// The corner slices of the sprite: 60 of its 160 px on each side, 0.6 world units.
constexpr float kSliceShare = 60.0f / 160.0f;
constexpr float kBreathHertz = 1.1f;
constexpr float kBreathReach = 0.06f; // world units the ring grows and shrinks by

} // namespace

bool FocusRing::draw(DrawList& list, const Context& context) const {
    const Sprite* sprite = shown_ ? context.assets.sprite(kSpriteName) : nullptr;
    if (!sprite) return true;
    const platform::TextureId texture = context.assets.texture(*sprite);
    const float breath =
        faint_ ? 0 : kBreathReach * static_cast<float>(std::sin(world().time() * 6.2831853 * kBreathHertz));
    // The sprite's line lies 30 px (0.3 units) in from its edge.
    const float grow = kMargin + 0.3f + breath;
    const Rect outer{area_.minX - grow, area_.minY - grow, area_.maxX + grow, area_.maxY + grow};
    const float corner = std::min({sprite->size.x * kSliceShare, outer.width() / 2, outer.height() / 2});
    const std::array<float, 4> xs{outer.minX, outer.minX + corner, outer.maxX - corner, outer.maxX};
    const std::array<float, 4> ys{outer.minY, outer.minY + corner, outer.maxY - corner, outer.maxY};
    const float du = (sprite->u1 - sprite->u0) * kSliceShare;
    const float dv = (sprite->v1 - sprite->v0) * kSliceShare;
    const std::array<float, 4> us{sprite->u0, sprite->u0 + du, sprite->u1 - du, sprite->u1};
    // Texture rows run top down, world rows bottom up.
    const std::array<float, 4> vs{sprite->v1, sprite->v1 - dv, sprite->v0 + dv, sprite->v0};
    const Color color{1, 1, 1, faint_ ? 0.5f : 0.92f + 0.08f * breath / kBreathReach};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue; // the middle stays clear
            const QuadCorners corners{Vec2{xs[column], ys[row]}, Vec2{xs[column + 1], ys[row]},
                                      Vec2{xs[column + 1], ys[row + 1]}, Vec2{xs[column], ys[row + 1]}};
            list.addQuad(texture, corners, UvRect{us[column], vs[row + 1], us[column + 1], vs[row]}, color);
        }
    return true;
}

} // namespace lg
