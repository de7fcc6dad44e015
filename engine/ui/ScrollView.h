#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace lg {

class ScrollBar;

// A scroll area. `viewport` is its size in the node's local units, centred on the node.
// Dragging anywhere in it moves `content` along the enabled axes, also when the drag began
// on a button of the content: once the pointer has travelled more than `dragThreshold` the
// gesture is a scroll and that button gets no click. After release the content glides on
// and slows down (`decelerationRate`: the share of speed left after one second).
//
// The scroll range runs from the content's first child to its last: position 0 centres the
// first child in the viewport, 1 the last. The scroll bar follows the horizontal position
// (the vertical one when only vertical is on), both ways: setting the bar's value moves
// the content at once, and the bar's value at start places the content.
class ScrollView : public Component {
  public:
    static constexpr const char* kTypeName = "ScrollView";
    static void describe(FieldList<ScrollView>& f);

    // Each axis 0..1; an axis without range (fewer than two children apart) reads 0.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    bool isScrolling() const { return scrolling_; }
    Vec2 velocity() const { return velocity_; }

    void start() override;
    void update() override;
    void onDestroy() override;

    Vec2 viewport{4, 4};
    NodeHandle content;
    NodeHandle scrollBar;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float dragThreshold = 0.15f;

  private:
    struct Range {
        Vec2 first, last; // content's first and last child, in the view's local space
    };
    bool contentRange(Range& range) const;
    void moveContentBy(Vec2 viewLocal);
    void applyPosition(Vec2 position);
    ScrollBar* bar() const;
    void syncBar();
    void onBarValue(float value);

    void trackPointer();
    void beginTracking();
    bool mayTakeGesture() const;
    void dragTo(Vec2 pointer);
    void release();
    void glide();
    Vec2 pointerLocal() const;
    float mainValue(Vec2 position) const { return horizontal ? position.x : position.y; }

    bool tracking_ = false;
    bool scrolling_ = false;
    Vec2 pressPointer_{};
    Vec2 pressPosition_{};
    Vec2 lastPosition_{};
    Vec2 velocity_{};
    int barListener_ = 0;
    NodeHandle linkedBar_;
};

} // namespace lg
