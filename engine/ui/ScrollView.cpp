/*
 * Scrolls by moving the content node and derives the position from where its first and last
 * children lie, so no separate scroll position can fall out of step. Dragging, gliding and
 * setNormalizedPosition() place the content and then update the bar silently; a change made on the
 * bar comes in through its listener and places the content only. Each update handles the pointer
 * first and glides only when no gesture is tracked.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace lg {

namespace {

// Children closer together than this count as having no range, which keeps the divisions by the
// span sound.
constexpr float kNoSpan = 1e-5f;
constexpr float kStopSpeed = 1e-3f; // positions per second

// 0..1 of the way from first to last that sits at the view's centre (its origin).
float axisPosition(float first, float last) {
    // With the first child at -1 and the last at 3, the span is 4 and the position 1 / 4 = 0.25.
    float span = last - first;
    if (std::abs(span) < kNoSpan) return 0;
    return std::clamp(-first / span, 0.0f, 1.0f);
}

// How far along the axis the content must move for `position` to sit at the centre.
float axisShift(float first, float last, float position) {
    // For the same children at -1 and 3, position 1 gives -(-1 + 4) = -3, which brings the last
    // child from 3 to 0.
    float span = last - first;
    if (std::abs(span) < kNoSpan) return 0;
    return -(first + std::clamp(position, 0.0f, 1.0f) * span);
}

bool within(const Node& root, const Node& node) {
    return &root == &node || root.isAncestorOf(node);
}

} // namespace

void ScrollView::describe(FieldList<ScrollView>& f) {
    f.field("viewport", &ScrollView::viewport);
    f.field("content", &ScrollView::content);
    f.field("scrollBar", &ScrollView::scrollBar);
    f.field("horizontal", &ScrollView::horizontal);
    f.field("vertical", &ScrollView::vertical);
    f.field("inertia", &ScrollView::inertia);
    f.field("decelerationRate", &ScrollView::decelerationRate);
    f.field("dragThreshold", &ScrollView::dragThreshold);
}

// --- position ----------------------------------------------------------------------------

bool ScrollView::contentRange(Range& range) const {
    Node* contentNode = content.get();
    if (!contentNode || contentNode->childCount() == 0) return false;
    // Child positions are local to the content, so they go through world space into the view's
    // space, where the viewport's centre is the origin. A single child serves as both first and
    // last and gives a span of 0.
    Affine contentToView = node().worldMatrix().inverse() * contentNode->worldMatrix();
    range.first = contentToView.apply(contentNode->child(0)->localPosition().xy());
    range.last = contentToView.apply(contentNode->child(contentNode->childCount() - 1)->localPosition().xy());
    return true;
}

Vec2 ScrollView::normalizedPosition() const {
    Range range;
    if (!contentRange(range)) return {0, 0};
    return {axisPosition(range.first.x, range.last.x), axisPosition(range.first.y, range.last.y)};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    applyPosition(position);
    syncBar();
}

void ScrollView::applyPosition(Vec2 position) {
    Range range;
    if (!contentRange(range)) return;
    Vec2 shift{horizontal ? axisShift(range.first.x, range.last.x, position.x) : 0,
               vertical ? axisShift(range.first.y, range.last.y, position.y) : 0};
    moveContentBy(shift);
}

void ScrollView::moveContentBy(Vec2 viewLocal) {
    // Not checked for null here: applyPosition() calls this only after contentRange() has found
    // the content.
    Node* contentNode = content.get();
    Vec2 world = node().worldMatrix().applyVector(viewLocal);
    contentNode->setPosition(contentNode->position() + Vec3{world.x, world.y, 0});
}

// --- the scroll bar ----------------------------------------------------------------------

ScrollBar* ScrollView::bar() const {
    Node* barNode = scrollBar.get();
    return barNode ? barNode->get<ScrollBar>() : nullptr;
}

void ScrollView::syncBar() {
    // Notifying here would lead back into onBarValue() and move the content a second time.
    if (ScrollBar* b = bar()) b->setValueWithoutNotify(mainValue(normalizedPosition()));
}

void ScrollView::onBarValue(float value) {
    // The other axis keeps its current position, since only the main one comes from the bar.
    Vec2 position = normalizedPosition();
    (horizontal ? position.x : position.y) = value;
    applyPosition(position);
}

void ScrollView::start() {
    ScrollBar* b = bar();
    if (!b) return;
    barListener_ = b->addValueListener([this](float value) { onBarValue(value); });
    // Remembers the bar that holds the listener, so onDestroy() removes it from that one even if
    // scrollBar is pointed elsewhere later. The listener captures this and must not outlive the
    // view.
    linkedBar_ = scrollBar;
    onBarValue(b->value());
}

void ScrollView::onDestroy() {
    Node* barNode = linkedBar_.get();
    if (ScrollBar* b = barNode ? barNode->get<ScrollBar>() : nullptr) b->removeValueListener(barListener_);
}

// --- dragging ----------------------------------------------------------------------------

void ScrollView::update() {
    trackPointer();
    if (!tracking_) glide();
}

void ScrollView::trackPointer() {
    const Input& input = world().input();
    if (input.pointerWentDown()) {
        if (mayTakeGesture()) beginTracking();
        // The press frame only records the starting point; dragging begins with the next update.
        return;
    }
    if (!tracking_) return;
    if (input.pointerHeld())
        dragTo(pointerLocal());
    else
        release();
}

// Inside the viewport, and not a gesture of some other object (a panel on top, a dragged
// tool, our own scroll bar): only empty space or the view's own buttons start a scroll.
bool ScrollView::mayTakeGesture() const {
    Vec2 pointer = pointerLocal();
    // The viewport is centred on the node: a width of 4 accepts x from -2 to 2, borders included.
    if (std::abs(pointer.x) > viewport.x * 0.5f || std::abs(pointer.y) > viewport.y * 0.5f) return false;
    if (!content) return false;
    Node* target = world().input().gestureTarget();
    if (!target) return true;
    // Tested before the view's own nodes, because a bar placed beneath the view or its content
    // would pass the last check.
    if (Node* barNode = scrollBar.get(); barNode && within(*barNode, *target)) return false;
    return within(node(), *target) || within(*content.get(), *target);
}

void ScrollView::beginTracking() {
    tracking_ = true;
    scrolling_ = false;
    // A new press stops a glide that is still running.
    velocity_ = {};
    pressPointer_ = pointerLocal();
    pressPosition_ = normalizedPosition();
    lastPosition_ = pressPosition_;
}

void ScrollView::dragTo(Vec2 pointer) {
    Vec2 moved = pointer - pressPointer_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    if (!scrolling_) {
        // Measured after the disabled axes are zeroed, so a vertical swipe never starts a
        // horizontal-only view. Once scrolling has begun, coming back inside the threshold does
        // not end it.
        if (moved.length() <= dragThreshold) return;
        scrolling_ = true;
        Node* target = world().input().gestureTarget();
        if (Button* button = target ? target->get<Button>() : nullptr) button->cancelClick();
    }
    Range range;
    if (!contentRange(range)) return;
    Vec2 span = range.last - range.first;
    // Worked out from the press, not from the previous frame, so content dragged past an end picks
    // up again where the pointer returns into range. With a span of 4, moving the pointer by -1
    // raises the position by 0.25.
    Vec2 position = pressPosition_;
    if (std::abs(span.x) >= kNoSpan) position.x -= moved.x / span.x;
    if (std::abs(span.y) >= kNoSpan) position.y -= moved.y / span.y;
    setNormalizedPosition(position);

    // Smoothed, so that a finger held still before lifting does not fling the content.
    float dt = world().deltaTime();
    if (dt <= 0) return;
    // Read back after clamping, so pushing against an end counts as no movement.
    Vec2 now = normalizedPosition();
    Vec2 frameVelocity = (now - lastPosition_) * (1.0f / dt);
    // At dt = 0.02 a frame's speed gets a weight of 0.2; from 0.1 s upwards it replaces the old
    // value entirely.
    velocity_ = velocity_ + (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    lastPosition_ = now;
}

void ScrollView::release() {
    tracking_ = false;
    // A press that never became a scroll must not leave the content gliding.
    if (!scrolling_ || !inertia) velocity_ = {};
    scrolling_ = false;
}

void ScrollView::glide() {
    float dt = world().deltaTime();
    if ((velocity_.x == 0 && velocity_.y == 0) || dt <= 0 || !content) return;
    Vec2 position = normalizedPosition() + velocity_ * dt;
    // The power makes the slowdown independent of frame rate: two frames of 0.5 s multiply the
    // speed by rate^0.5 twice, the same as one full second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // Runs after the step, so a glide leaving position 0 inwards goes on while one reaching an end
    // stops. Each axis stops separately.
    auto stopAtEnds = [](float& at, float& speed) {
        if (at <= 0 || at >= 1 || std::abs(speed) < kStopSpeed) speed = 0;
        at = std::clamp(at, 0.0f, 1.0f);
    };
    stopAtEnds(position.x, velocity_.x);
    stopAtEnds(position.y, velocity_.y);
    setNormalizedPosition(position);
}

Vec2 ScrollView::pointerLocal() const {
    return node().worldMatrix().inverse().apply(world().input().pointerWorld());
}

} // namespace lg
