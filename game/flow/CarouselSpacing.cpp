/*
 * Lays out a row of cards again whenever the usable half width of the screen changes. Each update
 * measures that width and compares it with the one last used; on a change the gap is fitted to the
 * screen edge and every card is placed by its index from the first.
 */
#include "game/flow/CarouselSpacing.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace lg {

void CarouselSpacing::describe(FieldList<CarouselSpacing>& f) {
    f.field("gap", &CarouselSpacing::gap);
    f.field("cardScale", &CarouselSpacing::cardScale);
    f.field("scrollView", &CarouselSpacing::scrollView);
}

// Card k (k gaps from the middle) is cut while its middle lies within halfCard of the edge;
// pushing it just past the edge only widens the gap, so the search ends.
float CarouselSpacing::fittedGap(float least, float halfScreen, float halfCard, std::size_t count) {
    // With least 5, halfScreen 9, halfCard 1.5 and 3 cards, card 2 at 10 spans 8.5 to 11.5 and is
    // cut, so the gap becomes (9 + 1.5 + 0.05) / 2 = 5.275.
    float fitted = least;
    // A wider gap can push a nearer card onto the edge, so a full pass without a change is needed
    // before the gap holds.
    for (bool widened = true; widened;) {
        widened = false;
        for (std::size_t k = 1; k < count; ++k) {
            const float far = fitted * static_cast<float>(k);
            if (far - halfCard < halfScreen && far + halfCard > halfScreen) {
                fitted = (halfScreen + halfCard + kClearance) / static_cast<float>(k);
                widened = true;
            }
        }
    }
    return fitted;
}

void CarouselSpacing::start() {
    update();
}

void CarouselSpacing::update() {
    const float half = halfScreen();
    if (std::abs(half - spacedFor_) > 1e-4f) spaceCards(half);
}

// From the middle of the list to the nearer side of the screen.
float CarouselSpacing::halfScreen() const {
    const Rect visible = world().camera().visibleRect();
    const Node* view = scrollView.get();
    const float middle = view ? view->position().x : node().position().x;
    return std::min(visible.maxX - middle, middle - visible.minX);
}

// The first card's width stands for all of them. Without its sprite the result is 0, and
// fittedGap() then returns the least gap unchanged.
float CarouselSpacing::halfCard() const {
    const Node* first = node().childCount() > 0 ? node().child(0) : nullptr;
    const SpriteRenderer* card = first ? first->get<SpriteRenderer>() : nullptr;
    return card ? card->size().x * cardScale / 2 : 0;
}

void CarouselSpacing::spaceCards(float halfScreenWidth) {
    // Recorded before the early return, so a list with fewer than two cards is not tried again
    // until the width changes.
    spacedFor_ = halfScreenWidth;
    const std::size_t count = node().childCount();
    if (count < 2) return;
    ScrollView* view = scrollView.get() ? scrollView.get()->get<ScrollView>() : nullptr;
    // Read before the cards move and written back afterwards, so the new spacing does not shift
    // the view.
    const Vec2 scrolled = view ? view->normalizedPosition() : Vec2{};
    const float spacing = fittedGap(gap, halfScreenWidth, halfCard(), count);
    const float firstX = node().child(0)->localPosition().x;
    for (std::size_t i = 0; i < count; ++i) {
        Node& card = *node().child(i);
        Vec3 at = card.localPosition();
        at.x = firstX + spacing * static_cast<float>(i);
        card.setLocalPosition(at);
    }
    if (view) view->setNormalizedPosition(scrolled);
}

} // namespace lg
