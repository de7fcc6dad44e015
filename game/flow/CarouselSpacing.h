#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"

#include <cstddef>

namespace lg {

// Spaces the cards of a carousel, the children of its node (a scroll view's content, not
// scaled), for the screen it is on: `gap` apart, or wider where a card at rest would stand
// across the screen's edge, so that every card beside the middle one is whole on the screen
// or out of sight. The first card stays where it is; the scroll position is kept.
class CarouselSpacing : public Component {
  public:
    static constexpr const char* kTypeName = "CarouselSpacing";
    static void describe(FieldList<CarouselSpacing>& f);

    // How far a card out of sight stays from the edge.
    static constexpr float kClearance = 0.05f;

    // The least gap from `least` up at which none of `count` cards, each `halfCard` wide
    // either side of its middle and the first in the middle of a screen `halfScreen` wide
    // either side, stands across the screen's edge.
    static float fittedGap(float least, float halfScreen, float halfCard, std::size_t count);

    float gap = 5;
    float cardScale = 0.5f; // of a card beside the middle one
    NodeHandle scrollView;  // the view that moves the cards

    void start() override;
    void update() override;

  private:
    float halfScreen() const;
    float halfCard() const;
    void spaceCards(float halfScreenWidth);

    float spacedFor_ = -1; // the half screen width the cards were last spaced for
};

} // namespace lg
