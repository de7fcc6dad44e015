#pragma once

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

#include <string>

namespace lg {

// The highlight of keys and switch play: a big glowing ring around an area of the screen,
// above everything else (ads too), breathing gently so a child's eye finds it. Drawn in nine
// slices of the sprite "ui/focus_ring", so its corners keep their shape at any size.
class FocusRing : public Drawable {
  public:
    static constexpr const char* kSpriteName = "ui/focus_ring";
    // How far outside the area the ring's line runs, in world units.
    static constexpr float kMargin = 0.12f;

    void show(Rect area) {
        area_ = area;
        shown_ = true;
    }
    void hide() { shown_ = false; }
    // A faint ring stands still: it marks what was chosen while the bright one looks on.
    void setFaint(bool faint) { faint_ = faint; }
    bool shown() const { return shown_; }
    const Rect& area() const { return area_; }

    const std::string& sortingLayer() const override { return layer_; }
    int orderInLayer() const override { return kOrder; }
    bool draw(DrawList& list, const Context& context) const override;

  private:
    static constexpr int kOrder = 10000;

    Rect area_{};
    bool shown_ = false;
    bool faint_ = false;
    std::string layer_ = "Ads";
};

} // namespace lg
