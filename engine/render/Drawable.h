#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

#include <string>

namespace lg {

class Assets;

// What the scene renderer draws (sprites, text, particles): a place in the drawing order
// and the quads it adds to the frame.
class Drawable : public Component {
  public:
    struct Context {
        Assets& assets; // not const: the font is made when first drawn
        float shine;    // the band of the node's ShineEffect, or -1 without one (sprites shine)
    };

    virtual const std::string& sortingLayer() const = 0;
    virtual int orderInLayer() const = 0;
    // Adds this frame's quads; false when it cannot be drawn at all (text without a font).
    virtual bool draw(DrawList& list, const Context& context) const = 0;
};

} // namespace lg
