/*
 * Builds the look of the game's own ads from plain nodes: coloured rectangles, texts and, on a
 * full-screen ad, a close button. Small helpers create each child with its place, colour and draw
 * order, and the outermost node is pinned to an edge, a corner or the centre of the visible
 * screen, with its contents placed relative to it. Nothing here keeps time or reacts to a press:
 * the caller gets the nodes back and drives them, using setProgress to move a rewarded clip's bar.
 */
#include "game/ads/HouseAdArt.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"

#include <string>

namespace lg::houseAdArt {

namespace {

constexpr const char* kLayer = "Ads";
// Device-independent pixels per world unit: the screen's 10 units are a phone's 400 dp.
constexpr float kDpPerUnit = 40;
// At 40 dp to a unit this makes a strip 1.25 units high.
constexpr float kBannerHeightDp = 50;

constexpr Color kSlate{0.18f, 0.23f, 0.33f};
constexpr Color kSlateLight{0.33f, 0.40f, 0.52f};
constexpr Color kCard{0.96f, 0.97f, 0.99f};
constexpr Color kTagYellow{1.0f, 0.84f, 0.26f};
constexpr Color kInk{0.12f, 0.14f, 0.20f};
constexpr Color kWhite{1, 1, 1};
constexpr Color kShapeBlue{0.30f, 0.55f, 0.90f};
constexpr Color kShapeTeal{0.20f, 0.68f, 0.66f};
constexpr Color kShapePurple{0.56f, 0.46f, 0.86f};
constexpr Color kTrack{0.80f, 0.84f, 0.90f};

// Banners sit below full-screen ads, which sit above everything.
constexpr int kBannerOrder = 0;
// A screen's parts use orders 100 to 106. The highest a banner reaches is 12, for the tag text of
// a medium rectangle.
constexpr int kScreenOrder = 100;

// Covers the whole screen of any shape the camera allows.
constexpr Vec2 kBackdropSize{60, 30};

// A child at `at` drawn by a `Look` (a sprite or a text) in `color` on the ads' layer.
template <class Look>
Look& drawnChild(Node& parent, const std::string& name, Vec2 at, Color color, int order) {
    Node& node = parent.createChild(name);
    node.setLocalPosition({at.x, at.y, 0});
    auto& look = node.addComponent<Look>();
    look.setColor(color);
    look.setSortingLayer(kLayer);
    look.setOrderInLayer(order);
    return look;
}

// `at` is relative to the parent, and the layouts below take it as the rectangle's centre.
Node& rect(Node& parent, const std::string& name, Vec2 at, Vec2 size, Color color, int order) {
    auto& sprite = drawnChild<SpriteRenderer>(parent, name, at, color, order);
    sprite.setSize(size);
    return sprite.node();
}

Node& label(Node& parent, const std::string& name, Vec2 at, const std::string& text, float size, Color color,
            int order, TextAlignment alignment = TextAlignment::Center) {
    auto& label = drawnChild<Text>(parent, name, at, color, order);
    label.setText(text);
    label.setFontSize(size);
    label.setAlignment(alignment);
    return label.node();
}

// A label of the string tables, in the room `box` it has.
Node& words(Node& parent, const std::string& name, Vec2 at, const std::string& key, Vec2 box, float size,
            Color color, int order, TextAlignment alignment = TextAlignment::Center) {
    // Created empty, because the wording comes from the key set below.
    Node& node = label(parent, name, at, "", size, color, order, alignment);
    Text* text = node.get<Text>();
    text->setBox(box);
    text->setKey(key);
    return node;
}

// The yellow tag every ad carries, centred at `at`.
void adTag(Node& parent, Vec2 at, float height, int order) {
    // Takes two draw orders, `order` for the tag and the next one for its text. A height of 0.6
    // gives a tag 0.96 wide.
    Node& tag = rect(parent, "HouseAdTag", at, {height * 1.6f, height}, kTagYellow, order);
    label(tag, "HouseAdTagText", {0, 0}, "Ad", height * 0.7f, kInk, order + 1);
}

struct Pin {
    const char* edge;
    Vec2 inward; // which way the strip's centre lies from the anchor point, in half sizes
};

// Gives the direction from the anchor point to the strip's centre. For TopLeft, a strip of 8 by
// 1.25 moves by (4, -0.625), half its size right and down, so that its corner meets the screen's.
Pin pinOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {"top", {0, -1}};
    case AdPosition::Bottom:
        return {"bottom", {0, 1}};
    case AdPosition::TopLeft:
        return {"topLeft", {1, -1}};
    case AdPosition::TopRight:
        return {"topRight", {-1, -1}};
    case AdPosition::BottomLeft:
        return {"bottomLeft", {1, 1}};
    case AdPosition::BottomRight:
        return {"bottomRight", {-1, 1}};
    case AdPosition::Center:
        break;
    }
    return {"center", {0, 0}};
}

// Pinned now as well, so the frame in which an ad opens already draws it in place.
void pin(Node& node, const char* edge, Vec2 offset) {
    auto& anchor = node.addComponent<Anchor>();
    anchor.edge = edge;
    anchor.offset = offset;
    // The point is in world space, hence setPosition and not setLocalPosition; the node keeps its
    // depth. If the edge name gives no point, the node is not moved here.
    if (auto point = Anchor::pointOn(node.world().camera().visibleRect(), edge)) {
        const Vec2 at = *point + offset;
        node.setPosition({at.x, at.y, node.position().z});
    }
}

void bannerContents(Node& strip, Vec2 size, int order) {
    const float h = kBannerHeightDp / kDpPerUnit;
    // The two layouts are told apart by height alone: a strip is 1.25 high and a medium rectangle
    // 6.25, with the limit at 1.875.
    if (size.y > h * 1.5f) {
        // A medium rectangle: tag, title and three shapes stacked.
        adTag(strip, {-size.x / 2 + 0.7f, size.y / 2 - 0.5f}, 0.5f, order + 1);
        words(strip, "HouseAdTitle", {0, size.y / 2 - 1.3f}, "ad.title", {size.x - 0.4f, 0.7f}, 0.55f, kWhite,
              order + 1);
        rect(strip, "HouseAdShape1", {-1.6f, -0.3f}, {1.2f, 1.2f}, kShapeBlue, order + 1);
        rect(strip, "HouseAdShape2", {0, -0.3f}, {1.2f, 1.2f}, kShapeTeal, order + 1);
        rect(strip, "HouseAdShape3", {1.6f, -0.3f}, {1.2f, 1.2f}, kShapePurple, order + 1);
        words(strip, "HouseAdLine", {0, -size.y / 2 + 0.8f}, "ad.line", {size.x - 0.4f, 0.5f}, 0.38f, kCard,
              order + 1);
        return;
    }
    adTag(strip, {-size.x / 2 + 0.6f, 0}, h * 0.5f, order + 1);
    // The title and line run from beside the tag to the shapes on the right.
    const float room = size.x - 3.2f;
    // On a strip 8 wide the room is 4.8, from -2.8 to 2.0. The tag ends at -2.9 and the first
    // shape begins at 2.1, so a change to one of these numbers needs the others checked.
    words(strip, "HouseAdTitle", {-size.x / 2 + 1.2f, 0.14f}, "ad.title", {room, 0.4f}, 0.36f, kWhite,
          order + 1, TextAlignment::Left);
    words(strip, "HouseAdLine", {-size.x / 2 + 1.2f, -0.22f}, "ad.line", {room, 0.3f}, 0.26f, kTrack,
          order + 1, TextAlignment::Left);
    rect(strip, "HouseAdShape1", {size.x / 2 - 1.6f, 0}, {0.6f, 0.6f}, kShapeBlue, order + 1);
    rect(strip, "HouseAdShape2", {size.x / 2 - 0.9f, 0}, {0.6f, 0.6f}, kShapeTeal, order + 1);
}

} // namespace

// In world units, a Banner is 8 by 1.25 and a MediumRectangle 7.5 by 6.25. Only a SmartBanner uses
// `visibleWidth`, which buildBanner reads from the camera once, when the banner is built.
Vec2 bannerSize(AdSize size, float visibleWidth) {
    switch (size) {
    case AdSize::Banner:
        return {320 / kDpPerUnit, kBannerHeightDp / kDpPerUnit};
    case AdSize::SmartBanner:
        return {visibleWidth, kBannerHeightDp / kDpPerUnit};
    case AdSize::MediumRectangle:
        break;
    }
    return {300 / kDpPerUnit, 250 / kDpPerUnit};
}

Node& buildBanner(Node& parent, AdSize size, AdPosition position) {
    const Vec2 extent = bannerSize(size, parent.world().camera().visibleRect().width());
    // The medium rectangle covers a banner at the same place.
    const int order = kBannerOrder + (size == AdSize::MediumRectangle ? 10 : 0);
    Node& strip = rect(parent, "HouseAdBanner", {0, 0}, extent, kSlate, order);
    // Handed back hidden; the caller activates it when the banner should be seen.
    strip.setActive(false);
    const Pin where = pinOf(position);
    pin(strip, where.edge, {where.inward.x * extent.x / 2, where.inward.y * extent.y / 2});
    bannerContents(strip, extent, order);
    return strip;
}

// The root is not hidden here, unlike a banner's. `rewarded` chooses the title and adds the
// progress bar, which moves the countdown lower.
ScreenParts buildScreen(Node& parent, bool rewarded) {
    ScreenParts parts;
    Node& root = rect(parent, "HouseAdScreen", {0, 0}, kBackdropSize, kSlate, kScreenOrder);
    // As large as the backdrop, so the ad's area for presses is the whole screen and not just the
    // card.
    root.addComponent<BoxCollider>().size = kBackdropSize;
    pin(root, "center", {0, 0});
    parts.root = &root;

    // Orders count up from the backdrop's 100: the edge at 101 shows as a 0.1 border around the
    // card at 102, the contents start at 103, the tag's text and the bar's fill take 104, and the
    // close button and its text 105 and 106.
    const int card = kScreenOrder + 2;
    rect(root, "HouseAdCardEdge", {0, -0.2f}, {9.2f, 6.4f}, kSlateLight, kScreenOrder + 1);
    rect(root, "HouseAdCard", {0, -0.2f}, {9, 6.2f}, kCard, card);
    adTag(root, {-3.7f, 2.35f}, 0.6f, card + 1);
    words(root, "HouseAdTitle", {0, 2.3f}, rewarded ? "ad.rewardedTitle" : "ad.title", {6.4f, 0.9f}, 0.7f,
          kInk, card + 1);
    rect(root, "HouseAdShape1", {-2, 0.6f}, {1.5f, 1.5f}, kShapeBlue, card + 1);
    rect(root, "HouseAdShape2", {0, 0.6f}, {1.5f, 1.5f}, kShapeTeal, card + 1);
    rect(root, "HouseAdShape3", {2, 0.6f}, {1.5f, 1.5f}, kShapePurple, card + 1);
    words(root, "HouseAdLine", {0, -0.85f}, "ad.line", {8.4f, 0.6f}, 0.45f, kSlateLight, card + 1);

    if (rewarded) {
        parts.progressWidth = 7;
        rect(root, "HouseAdTrack", {0, -1.9f}, {parts.progressWidth, 0.4f}, kTrack, card + 1);
        // Starts without width in the middle of the track; the setProgress call below moves it to
        // the left end, which works only once progressWidth and progressFill are both set.
        parts.progressFill = &rect(root, "HouseAdProgress", {0, -1.9f}, {0, 0.4f}, kShapeTeal, card + 2);
        setProgress(parts, 0);
        parts.countdown = &label(root, "HouseAdCountdown", {0, -2.7f}, "", 0.5f, kInk, card + 1);
    } else {
        parts.countdown = &label(root, "HouseAdCountdown", {0, -2.3f}, "", 0.45f, kInk, card + 1);
    }
    // Both kinds of ad leave the countdown empty for the caller to fill, within this same box.
    parts.countdown->get<Text>()->setBox({8.4f, 0.6f});

    // A child's target: about 70 dp on a phone.
    Node& close = rect(root, "HouseAdClose", {0, 0}, {1.65f, 1.65f}, kCard, card + 3);
    // Pinned to the corner of the screen, not of the card. Half its size is 0.825, so an offset of
    // 1.05 leaves 0.225 to both edges.
    pin(close, "topRight", {-1.05f, -1.05f});
    // No action is attached here; the caller reaches the button through closeButton.
    close.addComponent<Button>();
    label(close, "HouseAdCloseText", {0, 0.05f}, "X", 1.1f, kInk, card + 4);
    parts.closeButton = &close;
    return parts;
}

// Resizes the fill and shifts its centre so that its left end stays at the track's. With a track
// of 7 and a fraction of 0.5, the width is 3.5 and the centre -1.75, so the fill runs from -3.5 to
// 0. The fraction is not clamped, so callers must keep it within 0 to 1.
void setProgress(const ScreenParts& parts, float fraction) {
    // buildScreen sets the fill for rewarded ads only; without one there is nothing to move.
    if (!parts.progressFill) return;
    const float width = parts.progressWidth * fraction;
    parts.progressFill->get<SpriteRenderer>()->setSize({width, 0.4f});
    Vec3 at = parts.progressFill->localPosition();
    parts.progressFill->setLocalPosition({-parts.progressWidth / 2 + width / 2, at.y, at.z});
}

} // namespace lg::houseAdArt
